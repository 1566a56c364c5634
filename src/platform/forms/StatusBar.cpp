#include "platform/forms/StatusBar.h"

#include "platform/forms/Twips.h"

#include <stdexcept>

namespace forms {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

QLabel& StatusBar::addPanel(int widthTwips, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QStringLiteral("Panel%1").arg(panels_.size() + 1));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    if (widthTwips > 0) {
        l->setMinimumWidth(px(widthTwips));
        addPermanentWidget(l, 0);
    } else {
        addPermanentWidget(l, 1);
    }
    panels_.push_back(l);
    return *l;
}

QLabel& StatusBar::panel(int index)
{
    if (index < 1 || index > panelCount())
        throw std::out_of_range("status bar panel");
    return *panels_[static_cast<size_t>(index - 1)];
}

} // namespace forms
