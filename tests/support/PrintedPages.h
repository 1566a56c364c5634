#pragma once
// Reading laid-out pages in the tests of printed documents: a control's text, every text a
// control printed over the pages, what its band draws over it, the logo file of a company
// written as a picture, as a file that is no picture, or taken away, and the session members a
// page prints from.

#include "printing/DocumentPrintHeader.h"

#include "platform/report/Page.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// The first text a control printed on the page; empty when it printed none.
inline std::string PrintedText(const report::Page& page, const char* control)
{
    const report::PageItem* it = page.text(QString::fromLatin1(control));
    return it ? it->text.toStdString() : std::string();
}

// Every text a control printed, page after page.
inline QStringList PrintedTexts(const std::vector<report::Page>& pages, const char* control)
{
    QStringList all;
    for (const report::Page& p : pages)
        all << p.textsOf(QString::fromLatin1(control));
    return all;
}

// The controls of the same band whose items are drawn after the control's text and cross its
// area, in drawing order (each once); empty when the text is drawn over all it crosses, or the
// control printed no text.
inline QStringList DrawnOver(const report::Page& page, const char* control)
{
    QStringList over;
    const QString name = QString::fromLatin1(control);
    const report::PageItem* text = nullptr;
    for (const report::PageItem& it : page.items) {
        if (!text) {
            if (it.kind == report::PageItem::Kind::Text && it.control.compare(name, Qt::CaseInsensitive) == 0)
                text = &it;
            continue;
        }
        const QRect area = it.rect.height() > 0 ? it.rect : it.rect.adjusted(0, 0, 0, 1);
        if (it.section == text->section && area.intersects(text->rect) && !over.contains(it.control))
            over << it.control;
    }
    return over;
}

enum class LogoFile { Picture, Missing, NotAPicture };

// Writes (or removes) "mylogo<company>.jpg" in the folder; false when it could not be written.
inline bool PutLogoFile(const QString& folder, int company, LogoFile kind)
{
    const QString path = folder + QStringLiteral("/mylogo%1.jpg").arg(company);
    QFile::remove(path);
    if (kind == LogoFile::Picture) {
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        return logo.save(path, "JPG");
    }
    if (kind == LogoFile::NotAPicture) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("not a picture") > 0;
    }
    return true;
}

// Whether the page drew the picture of its Logo box.
inline bool LogoDrawn(const report::Page& page)
{
    const std::vector<const report::PageItem*> logo = page.itemsOf(QStringLiteral("Logo"));
    return !logo.empty() && !logo[0]->image.isNull();
}

// The four company lines stand at `left` (from the sheet's edge), `width` wide, aligned so.
inline void ExpectCompanyLines(const report::Page& page, int left, int width, report::Align align)
{
    for (const char* line : {"CoName", "CoAdd", "CoTel", "CoEMail"}) {
        const report::PageItem* it = page.text(QString::fromLatin1(line));
        ASSERT_NE(it, nullptr) << line;
        EXPECT_EQ(it->rect.left(), left) << line;
        EXPECT_EQ(it->rect.width(), width) << line;
        EXPECT_EQ(it->align, align) << line;
    }
}

// The session of the printed pages: company `company`, "Telquist Traders" with its address,
// telephone and e-mail lines, the symbol "Rs.", the user "ali", logos looked up in `folder`.
inline printing::PrintSession SamplePrintSession(const QString& folder, int company = 1)
{
    printing::PrintSession s;
    s.CompanyID = company;
    s.BizName = QStringLiteral("Telquist Traders");
    s.BizAdd = QStringLiteral("1 Mall Road");
    s.BizTel = QStringLiteral("Tel: 111");
    s.BizEMail = QStringLiteral("E-Mail: a@b.c");
    s.CurrencySymbol = QStringLiteral("Rs.");
    s.UName = QStringLiteral("ali");
    s.folder = folder;
    return s;
}

} // namespace testsupport
