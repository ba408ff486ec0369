// The precompiled header of Qt Widgets (see torvik_use_qt_pch) is made with
// this unit.
