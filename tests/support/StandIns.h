#pragma once
// Stand-ins for the windows and page layouts another library registers, for the tests of a
// caller: while one lives its name is registered, and it counts how often it was asked for.
//
//   testsupport::StandInLayout invoice("Invoice3");  // the print hands its lines over to it
//   w.PrintBill[0].click();
//   EXPECT_EQ(invoice.shown, 1);

#include "app/WindowRegistry.h"

#include <QString>

namespace testsupport {

class StandInLayout {
public:
    explicit StandInLayout(const QString& name) : name_(name)
    {
        app::RegisterLayout(name_, {.show = [this](const app::LayoutArgs&) { return ++shown, true; }, .query = {},
                                    .design = QString()});
    }
    ~StandInLayout() { app::UnregisterLayout(name_); }
    StandInLayout(const StandInLayout&) = delete;
    StandInLayout& operator=(const StandInLayout&) = delete;

    int shown = 0;

private:
    QString name_;
};

class StandInWindow {
public:
    explicit StandInWindow(const QString& name) : name_(name)
    {
        app::RegisterOpener(name_, [this] { ++opened; });
    }
    ~StandInWindow() { app::UnregisterWindow(name_); }
    StandInWindow(const StandInWindow&) = delete;
    StandInWindow& operator=(const StandInWindow&) = delete;

    int opened = 0;

private:
    QString name_;
};

} // namespace testsupport
