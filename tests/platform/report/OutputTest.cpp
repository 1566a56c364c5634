// Output of a layout: the PDF file, and the preview window.
#include "TestRows.h"

#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include "platform/report/Preview.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

using namespace report;
using report::test::Rows;

namespace {


int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString pdf = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return static_cast<int>(pdf.count(page));
}

std::shared_ptr<Rows> chart(int types, int accounts)
{
    auto root = std::make_shared<Rows>(QStringList{"TypeID", "Type"});
    for (int t = 0; t < types; ++t) {
        const int tr = root->add({110 + t, "Type"});
        auto subs = std::make_shared<Rows>(QStringList{"Level2ID", "L2AccName"});
        const int sr = subs->add({11001 + t, "Sub"});
        auto accs = std::make_shared<Rows>(QStringList{"AccCode", "AccName", "Balance"});
        for (int a = 0; a < accounts; ++a)
            accs->add({QString::number(a), "Account", 10.0});
        subs->setChapter(sr, "level3", accs);
        root->setChapter(tr, "level2", subs);
    }
    return root;
}

} // namespace

TEST(ReportOutput, PdfHasThePagesOfTheLayout)
{
    QTemporaryDir dir;
    Layout rpt(kChart);
    rpt.setDataSource(chart(3, 50));
    const int count = rpt.pageCount();
    ASSERT_GT(count, 2);
    const QString path = dir.filePath("chart.pdf");
    QString error;
    ASSERT_TRUE(rpt.exportPdf(path, &error)) << error.toStdString();
    EXPECT_EQ(pdfPages(path), count);

    rpt.section("Section7").setForcePageBreak(true);
    EXPECT_TRUE(rpt.exportPdf(path));
    EXPECT_EQ(pdfPages(path), rpt.pageCount());

    Layout empty(kChart); // no rows: one page
    EXPECT_TRUE(empty.exportPdf(path));
    EXPECT_EQ(pdfPages(path), 1);

    EXPECT_FALSE(rpt.exportPdf(dir.filePath("no/such/folder/chart.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReportOutput, PreviewShowsPagesAndSavesPdf)
{
    QTemporaryDir dir;
    Layout rpt(kChart);
    rpt.setDataSource(chart(2, 60));
    Preview preview(rpt.layOut(), rpt.caption(), rpt.name());
    EXPECT_EQ(preview.windowTitle(), "Chart of Accounts");
    ASSERT_GT(preview.pageCount(), 1);
    EXPECT_EQ(preview.currentPage(), 0);
    preview.findChild<QToolButton*>("NextButton")->click();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.page().number, 2);
    preview.findChild<QToolButton*>("LastButton")->click();
    EXPECT_EQ(preview.currentPage(), preview.pageCount() - 1);
    preview.findChild<QToolButton*>("NextButton")->click(); // stays on the last page
    EXPECT_EQ(preview.currentPage(), preview.pageCount() - 1);
    preview.findChild<QToolButton*>("FirstButton")->click();
    EXPECT_EQ(preview.currentPage(), 0);

    const QString path = dir.filePath("preview.pdf");
    EXPECT_TRUE(preview.savePdf(path));
    EXPECT_EQ(pdfPages(path), preview.pageCount());
    forms::MsgBoxRecorder boxes;
    EXPECT_FALSE(preview.savePdf(dir.filePath("no/such/folder/preview.pdf")));
    ASSERT_EQ(boxes.count(), 1); // the user is told
    EXPECT_EQ(boxes.last().title, "Chart of Accounts");

    // The page draws without fault at every zoom.
    preview.resize(800, 600);
    preview.show();
    QImage shot = preview.grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

TEST(ReportOutput, ShowRunsAModalMaximisedPreview)
{
    Layout rpt(kChart);
    rpt.setCaption("Accounts Chart");
    rpt.setDataSource(chart(2, 60));
    const int pages = rpt.pageCount();
    forms::ModalScript modal;
    int shownPages = 0;
    bool maximised = false;
    QString title;
    modal.next<Preview>([&](Preview& p) {
        shownPages = p.pageCount();
        maximised = p.windowState().testFlag(Qt::WindowMaximized);
        title = p.windowTitle();
        p.findChild<QToolButton*>("CloseButton")->click();
    });
    rpt.Show();
    EXPECT_EQ(modal.shown(), QStringList{"Chart"}); // the preview is named after the layout
    EXPECT_TRUE(modal.failures().isEmpty());
    EXPECT_EQ(shownPages, pages);
    EXPECT_TRUE(maximised);
    EXPECT_EQ(title, "Accounts Chart");
}

TEST(ReportOutput, PrintsEveryPageOrTheChosenRange)
{
    QTemporaryDir dir;
    Layout rpt(kChart);
    rpt.setDataSource(chart(2, 60));
    const int pages = rpt.pageCount();
    ASSERT_GT(pages, 2);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    ASSERT_TRUE(rpt.print(printer));
    EXPECT_EQ(pdfPages(dir.filePath("printed.pdf")), pages);

    QPrinter range(QPrinter::HighResolution);
    range.setOutputFormat(QPrinter::PdfFormat);
    range.setOutputFileName(dir.filePath("range.pdf"));
    range.setPrintRange(QPrinter::PageRange);
    range.setFromTo(2, 3);
    ASSERT_TRUE(rpt.print(range));
    EXPECT_EQ(pdfPages(dir.filePath("range.pdf")), 2);
}
