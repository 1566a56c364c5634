#include "masters/LevelPanel.h"

#include <QGridLayout>

#include <algorithm>

namespace masters::detail {

namespace {

template <class W>
W& Control(const forms::Named& named)
{
    named.apply();
    return *static_cast<W*>(named.objects.front());
}

} // namespace

LevelPanel::LevelPanel(const forms::Named& frameName, const forms::Named& listName, const forms::Named& addName,
                       const forms::Named& saveName, const forms::Named& cancelName, const forms::Named& delName)
    : LevelPanel(Control<QWidget>(frameName), listName, addName, saveName, cancelName, delName)
{
}

LevelPanel::LevelPanel(QWidget& window, const forms::Named& listName, const forms::Named& addName,
                       const forms::Named& saveName, const forms::Named& cancelName, const forms::Named& delName)
    : frame(window),
      list(Control<forms::DataList>(listName)),
      add(Control<forms::CommandButton>(addName)),
      save(Control<forms::CommandButton>(saveName)),
      cancel(Control<forms::CommandButton>(cancelName)),
      del(Control<forms::CommandButton>(delName)),
      listName_(listName),
      buttonNames_{addName, saveName, cancelName, delName},
      grid_(frame, forms::kStyleSpacing)
{
}

forms::GridRows& LevelPanel::layOut(ListPlace place, std::initializer_list<std::initializer_list<forms::Cell>> lines,
                                    std::initializer_list<forms::Named> more, std::initializer_list<forms::Cell> below,
                                    const forms::Cell& heading)
{
    int columns = 1;
    for (const auto& line : lines) {
        int used = 0;
        for (const forms::Cell& cell : line)
            used += cell.columnSpan;
        columns = std::max(columns, used);
    }
    std::vector<forms::Cell> buttons(buttonNames_.begin(), buttonNames_.end());
    buttons.insert(buttons.end(), more.begin(), more.end());
    const bool beside = place == ListPlace::Beside;
    if (beside)
        buttons.push_back(forms::stretch());

    const int lineCount = static_cast<int>(lines.size());
    int row = 0;
    if (!heading.controls.empty() || heading.layout)
        grid_.at(row++, 0, {forms::span(heading, columns + (place == ListPlace::Above ? 0 : 1))});
    int first = 1;  // the lines' first column
    int buttonColumn = 1;
    int buttonSpan = columns;
    switch (place) {
    case ListPlace::Above:
        grid_.at(row++, 0, {forms::span(listName_, columns)});
        first = buttonColumn = 0;
        break;
    case ListPlace::Beside:
        grid_.at(row, 0,
                 {forms::spanRows(listName_, lineCount + 2 + static_cast<int>(below.size()))});
        break;
    case ListPlace::BesideLines:
        grid_.at(row, 0, {forms::spanRows(listName_, lineCount + 1)});
        buttonColumn = 0;
        buttonSpan = columns + 1;
        break;
    }
    for (const auto& line : lines)
        grid_.at(row++, first, line);
    if (place == ListPlace::BesideLines)
        ++row;  // the list's last row, empty beside it
    grid_.at(row++, buttonColumn, {forms::span(forms::hbox(buttons), buttonSpan)});
    for (const forms::Cell& cell : below)
        grid_.at(row++, first, {forms::span(cell, columns)});
    if (beside)
        grid_.layout()->setRowStretch(row, 1);
    return grid_;
}

void LevelPanel::setEditing(bool editing)
{
    list.setEnabled(!editing);
    add.setEnabled(!editing);
    del.setEnabled(!editing);
}

} // namespace masters::detail
