#include "group_box_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace ui {
namespace {

constexpr int kCaptionLeft = 8; // caption's left edge inside the box

class ClassicGroupBoxStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !group)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect box = group->rect;
        const int lineHeight = group->fontMetrics.height();
        switch (part) {
        case SC_GroupBoxFrame:
            // The top line at half the caption's height, less one.
            return box.adjusted(0, lineHeight / 2 - 1, 0, 0);
        case SC_GroupBoxLabel:
            if (group->text.isEmpty())
                return {};
            return {box.left() + kCaptionLeft, box.top(), group->fontMetrics.horizontalAdvance(group->text),
                    lineHeight};
        case SC_GroupBoxContents: return box.adjusted(0, lineHeight, 0, 0);
        default: return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !group) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect frame = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
        const QRect caption = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);

        // An etched frame (a dark line with a light one inside), broken
        // where the caption sits.
        painter->save();
        painter->setClipRegion(QRegion(group->rect) - caption);
        qDrawShadeRect(painter, frame, group->palette, true, 1, 0);
        painter->restore();

        if (!caption.isEmpty())
            drawItemText(painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, group->palette,
                         group->state & State_Enabled, group->text, QPalette::WindowText);
    }

    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        // QRadioButton::hitButton asks for this rectangle.
        if (element == SE_RadioButtonClickRect)
            return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

} // namespace

void UseClassicGroupBox(QGroupBox *box)
{
    // On the application's style, whatever it is (under the program's own
    // proxy, the style it wraps); owned by the box, which outlives its buttons.
    const QStyle *application = QApplication::style();
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(application))
        application = proxy->baseStyle();
    auto *style = new ClassicGroupBoxStyle(QStyleFactory::create(application->name()));
    style->setParent(box);
    box->setStyle(style);
    for (QRadioButton *button : box->findChildren<QRadioButton *>())
        button->setStyle(style);
}

} // namespace ui
