#pragma once
// forms::StatusBar: the main window's status bar with numbered panels (1 the first, as VB's
// Panels(i)).
//
//   KrovStatusBar.addPanel(3000);
//   KrovStatusBar.addPanel(0);                  // 0: takes the rest of the width
//   KrovStatusBar.panel(2).setText("Financial Year Starting From  Jul 1, 2023  To  Jun 30, 2024");

#include <QLabel>
#include <QStatusBar>

#include <vector>

namespace forms {

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    QLabel& addPanel(int widthTwips = 0, const QString& text = QString());
    // Panel index from 1; throws std::out_of_range for a panel that does not exist.
    QLabel& panel(int index);
    int panelCount() const { return static_cast<int>(panels_.size()); }

private:
    std::vector<QLabel*> panels_;
};

} // namespace forms
