#pragma once
// report::Layout: a page layout of the system, loaded from its design file, filled by code
// and shown as a modal, maximised print preview (or printed, or written as a PDF).
//
//   report::Layout rpt(":/layouts/AccList.json");
//   rpt.control("CoName").setCaption(Parent.BizName);
//   rpt.control("PrintByLbl").setCaption("Printed By: " + Parent.UName);
//   rpt.section("Section7").setForcePageBreak(newPageTicked);
//   rpt.setTopMargin(Parent.InvoiceTM);
//   rpt.setDataSource(Parent.CARst);
//   rpt.Show();                      // returns when the user closes the preview
//
// Every output lays the pages out afresh from the layout as it stands, so what code changed
// before shows; tests read the pages with pages(). The layout's class (AccList, Invoice, ...)
// runs its opening steps before Show() and its closing steps after it.

#include "platform/report/Design.h"
#include "platform/report/Page.h"
#include "platform/report/RowSource.h"

#include <QDate>

#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace db {
class Recordset;
}

namespace report {

class Engine;

class Layout {
public:
    Layout(); // empty: no section, one blank page
    // Loads a design file or resource (":/layouts/Invoice.json"); throws Error when it cannot.
    explicit Layout(const QString& designPath);
    explicit Layout(Design design);
    ~Layout();
    Layout(Layout&&) noexcept;
    Layout& operator=(Layout&&) noexcept;

    // Non-throwing load: false and *error when the design cannot be read; the layout is then
    // left as it was.
    bool load(const QString& designPath, QString* error = nullptr);

    const QString& name() const { return design_.name; }
    // The preview window's title.
    const QString& caption() const { return design_.caption; }
    void setCaption(const QString& caption) { design_.caption = caption; }

    // Sections and controls by name, without regard to case. The plain forms throw Error for
    // a name the layout does not have; the find forms return nullptr.
    Section& section(const QString& name);
    Section* findSection(const QString& name) { return design_.findSection(name); }
    Control& control(const QString& name); // a control of any section (names are unique)
    Control* findControl(const QString& name) { return design_.findControl(name); }
    Design& design() { return design_; }
    const Design& design() const { return design_; }

    // Page setup, twips.
    int topMargin() const { return design_.margins.top; }
    void setTopMargin(int twips) { design_.margins.top = twips; }
    int bottomMargin() const { return design_.margins.bottom; }
    int leftMargin() const { return design_.margins.left; }
    int rightMargin() const { return design_.margins.right; }
    int reportWidth() const { return design_.width; }
    Paper paper() const { return design_.paper; }
    Orientation orientation() const { return design_.orientation; }
    void setOrientation(Orientation orientation) { design_.orientation = orientation; }
    void setOrientation(int orientation); // 0 default, 1 portrait, 2 landscape
    // The sheet the pages are laid out on, after orientation (twips).
    QSize sheetSize() const;

    // The rows. A recordset handed by reference is read through a clone of its own (the
    // window's recordset does not move and may be closed before the preview is); one handed
    // by move belongs to the layout. A closed recordset, or none, gives one page without rows.
    void setDataSource(const db::Recordset& recordset);
    void setDataSource(db::Recordset&& recordset);
    void setDataSource(std::shared_ptr<const RowSource> rows);
    void clearDataSource() { rows_.reset(); }
    const std::shared_ptr<const RowSource>& dataSource() const { return rows_; }

    // The date "%d" prints; today unless set.
    void setPrintDate(const QDate& date) { printDate_ = date; }

    // ---- Output ----------------------------------------------------------------------
    int pageCount() const;
    std::vector<Page> pages() const;
    // Writes every page to a PDF file. False and *error when the file cannot be written.
    bool exportPdf(const QString& path, QString* error = nullptr) const;
    // Prints every page (or the printer's page range) on a printer set up by the caller.
    bool print(QPrinter& printer, QString* error = nullptr) const;
    // Prints without the preview: on the default printer, or on the printer the user chooses
    // when showDialog is true (false when the user cancels or no printer is there).
    bool printReport(bool showDialog = false, QWidget* parent = nullptr) const;
    // The modal, maximised preview with the layout's caption, from which the user prints
    // (choosing the printer) or saves a PDF. Returns when the preview closes.
    void Show(QWidget* parent = nullptr) const;

    // Lays the pages out (used by the preview and the outputs).
    std::unique_ptr<Engine> layOut() const;

private:
    Design design_;
    std::shared_ptr<const RowSource> rows_;
    QDate printDate_;
};

} // namespace report
