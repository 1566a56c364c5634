#include "platform/report/Page.h"

namespace report {

std::vector<const PageItem*> Page::texts() const
{
    std::vector<const PageItem*> out;
    for (const PageItem& it : items)
        if (it.kind == PageItem::Kind::Text)
            out.push_back(&it);
    return out;
}

const PageItem* Page::text(const QString& control) const
{
    for (const PageItem& it : items)
        if (it.kind == PageItem::Kind::Text && it.control.compare(control, Qt::CaseInsensitive) == 0)
            return &it;
    return nullptr;
}

QStringList Page::textsOf(const QString& control) const
{
    QStringList out;
    for (const PageItem& it : items)
        if (it.kind == PageItem::Kind::Text && it.control.compare(control, Qt::CaseInsensitive) == 0)
            out << it.text;
    return out;
}

bool Page::containsText(const QString& text) const
{
    for (const PageItem& it : items)
        if (it.kind == PageItem::Kind::Text && it.text == text)
            return true;
    return false;
}

std::vector<const PageItem*> Page::itemsOf(const QString& control) const
{
    std::vector<const PageItem*> out;
    for (const PageItem& it : items)
        if (it.control.compare(control, Qt::CaseInsensitive) == 0)
            out.push_back(&it);
    return out;
}

} // namespace report
