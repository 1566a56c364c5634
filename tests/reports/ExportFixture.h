#pragma once
// The export tests: exports go into a folder of the test's own; a report's view is a table of
// the test with the columns of that view; the workbook an export opened is read back, once the
// worker has written it.

#include "SheetReadBack.h"

#include "reports/frame/ExcelExport.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Worker.h"
#include "platform/shell/Shell.h"
#include "support/Rows.h"

#include <QByteArray>
#include <QDir>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace exporttest {

// The temporary folder (TMPDIR), where each export makes its private folder, is the test's own
// while the object lives.
class ExportFolder {
public:
    ExportFolder() : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", dir_.path().toLocal8Bit()); }
    ~ExportFolder() { qputenv("TMPDIR", previous_); }
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    QString path() const { return dir_.path(); }
    // What is left in it: nothing after an export that failed.
    QStringList entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// Waits for the worker and reads the one workbook opened since the requests were cleared.
inline sheetreadback::ReadSheet openedWorkbook(const shell::RequestRecorder& shell)
{
    forms::waitForWorkers();
    EXPECT_EQ(shell.requests().size(), 1);
    if (shell.requests().isEmpty())
        return {};
    return sheetreadback::readSheet(shell.requests().last().url.toLocalFile());
}

// A fixture of exports over Base (a session test): its own export folder, a window with an Excel
// button to run the exports on, views made of tables of the test.
template <class Base>
class ExportTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        folder_ = std::make_unique<ExportFolder>();
        window_ = std::make_unique<QWidget>();
        excel_ = new QPushButton(window_.get());
    }
    void TearDown() override
    {
        forms::waitForWorkers();
        window_.reset();
        folder_.reset();
        Base::TearDown();
    }

    // A table named `table` with the view's columns ("TranDate TEXT CHECK (...), Text1 TEXT, ...").
    void viewTable(const char* table, const QString& columns)
    {
        ASSERT_TRUE(this->session().database()->TryExecuteScript(
            QStringLiteral("CREATE TABLE %1 (N INTEGER PRIMARY KEY, %2)").arg(QLatin1String(table), columns)));
    }
    void addRow(const char* table, const QStringList& fields, const db::Params& values)
    {
        testrows::Insert(this->session().database(), table, fields, values);
    }
    // The table's rows in their order, as a window's static view holds them.
    db::Recordset view(const char* table)
    {
        db::Recordset rs;
        rs.Open(db::Sql(QStringLiteral("SELECT * FROM %1 ORDER BY N").arg(QLatin1String(table))),
                this->session().database(), db::adOpenStatic, db::adLockReadOnly);
        return rs;
    }

    // The run of the test window's exports (its Excel button).
    reports::ReportRun& run() { return reports::ExportRunOf(*window_, QStringLiteral("Export Test"), *excel_); }
    QPushButton& excelButton() { return *excel_; }

    // Waits for the worker and reads the one workbook opened since the last clear.
    sheetreadback::ReadSheet opened() { return openedWorkbook(this->session().shellRequests); }

    std::unique_ptr<ExportFolder> folder_;

private:
    std::unique_ptr<QWidget> window_;
    QPushButton* excel_ = nullptr;
};

// The cell at column `column` (1 = A) and row `row`, "C7".
inline QString cellAt(int column, int row)
{
    return QString(QChar('A' + column - 1)) + QString::number(row);
}

} // namespace exporttest
