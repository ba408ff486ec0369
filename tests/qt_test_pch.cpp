// The precompiled header of the Qt Test programs is made with this unit.
