#pragma once
// Shared pieces of the window-layer tests: a tiny in-memory database made current for the
// process (data controls open their own logical connections on it), and window activation
// on the offscreen platform.

#include "platform/db/Database.h"
#include "platform/forms/Timer.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Readable QString output in failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace formstest {

inline const char* kSchema = R"(
CREATE TABLE Lines (
  FlowId   INTEGER PRIMARY KEY AUTOINCREMENT,
  TranNo   INTEGER,
  ItemCode TEXT COLLATE NOCASE,
  ItemName TEXT COLLATE NOCASE,
  Qty      REAL,
  Rate     REAL,
  Taxable  INTEGER,
  TranDate TEXT
) STRICT;
)";

inline const char* kRows = R"(
INSERT INTO Lines (TranNo, ItemCode, ItemName, Qty, Rate, Taxable, TranDate) VALUES
  (1, 'A1', 'Apple', 2, 10.5, 1, '2023-07-01'),
  (1, 'B2', 'Bread', -5, 3, 0, '2023-07-02'),
  (1, 'B2', 'Butter', 1, 4, NULL, NULL);
)";

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status s;
        database = db::Database::OpenMemory(QString::fromUtf8(kSchema), QString::fromUtf8(kRows), &s);
        ASSERT_TRUE(database) << s.message().toStdString();
        db::Database::SetCurrent(database);
        forms::setManualTimers(true);
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db::Database::SetCurrent(nullptr);
    }
    std::shared_ptr<db::Database> database;
};

// Shows a top-level window and makes it the active one, so that focus events are delivered.
inline void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// The widget that has the focus, where a user's keys go.
inline QWidget* focused(QWidget* fallback)
{
    QWidget* f = QApplication::focusWidget();
    return f ? f : fallback;
}

} // namespace formstest
