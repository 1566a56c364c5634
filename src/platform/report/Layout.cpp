#include "platform/report/Layout.h"

#include "platform/db/Recordset.h"
#include "platform/report/Engine.h"
#include "platform/report/Preview.h"
#include "platform/report/RecordsetSource.h"
#include "platform/report/Render.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

Layout::Layout() = default;

Layout::Layout(const QString& designPath) : design_(loadDesign(designPath)) {}

Layout::Layout(Design design) : design_(std::move(design)) {}

Layout::~Layout() = default;
Layout::Layout(Layout&&) noexcept = default;
Layout& Layout::operator=(Layout&&) noexcept = default;

bool Layout::load(const QString& designPath, QString* error)
{
    Design d;
    if (!loadDesign(designPath, d, error))
        return false;
    design_ = std::move(d);
    return true;
}

Section& Layout::section(const QString& name)
{
    if (Section* s = design_.findSection(name))
        return *s;
    throw Error(QStringLiteral("layout %1 has no section %2").arg(design_.name, name));
}

Control& Layout::control(const QString& name)
{
    if (Control* c = design_.findControl(name))
        return *c;
    throw Error(QStringLiteral("layout %1 has no control %2").arg(design_.name, name));
}

void Layout::setOrientation(int orientation)
{
    if (orientation >= 0 && orientation <= 2)
        design_.orientation = static_cast<Orientation>(orientation);
}

QSize Layout::sheetSize() const
{
    const PageSetup s = pageSetup(design_);
    return {s.width, s.height};
}

void Layout::setDataSource(const db::Recordset& recordset)
{
    if (!recordset.IsOpen()) {
        rows_.reset();
        return;
    }
    rows_ = std::make_shared<RecordsetSource>(recordset);
}

void Layout::setDataSource(db::Recordset&& recordset)
{
    if (!recordset.IsOpen()) {
        rows_.reset();
        return;
    }
    rows_ = std::make_shared<RecordsetSource>(std::move(recordset));
}

void Layout::setDataSource(std::shared_ptr<const RowSource> rows) { rows_ = std::move(rows); }

std::unique_ptr<Engine> Layout::layOut() const
{
    return std::make_unique<Engine>(design_, rows_, printDate_.isValid() ? printDate_ : QDate::currentDate());
}

int Layout::pageCount() const { return layOut()->pageCount(); }

std::vector<Page> Layout::pages() const
{
    const std::unique_ptr<Engine> engine = layOut();
    std::vector<Page> out;
    out.reserve(static_cast<size_t>(engine->pageCount()));
    for (int i = 0; i < engine->pageCount(); ++i)
        out.push_back(engine->page(i));
    return out;
}

bool Layout::exportPdf(const QString& path, QString* error) const
{
    const std::unique_ptr<Engine> engine = layOut();
    return writePdf(path, design_.caption, engine->pageCount(), [&](int i) { return engine->page(i); }, error);
}

bool Layout::print(QPrinter& printer, QString* error) const
{
    const std::unique_ptr<Engine> engine = layOut();
    return printPages(printer, design_.caption, engine->pageCount(), [&](int i) { return engine->page(i); }, error);
}

bool Layout::printReport(bool showDialog, QWidget* parent) const
{
    const std::unique_ptr<Engine> engine = layOut();
    return Preview::printWithChoice(*engine, design_.caption, showDialog, parent);
}

void Layout::Show(QWidget* parent) const
{
    std::unique_ptr<Engine> engine = layOut();
    Preview::run(std::move(engine), design_.caption, design_.name, parent);
}

} // namespace report
