#include "app/WindowRegistry.h"

#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/report/Layout.h"

#include <QHash>

#include <exception>

namespace app {

namespace {

QHash<QString, WindowOpener>& Registry()
{
    static QHash<QString, WindowOpener> registry;
    return registry;
}

} // namespace

QString LayoutNotAvailableText(const QString& layout)
{
    return QStringLiteral("The page layout \"%1\" is not available in this version, so nothing has been printed or "
                          "shown.")
        .arg(layout);
}

QString WindowNotAvailableText(const QString& window)
{
    return QStringLiteral("The window \"%1\" is not available in this version, so nothing has been opened.").arg(window);
}

QString DocumentWindowNotAvailableText(int tranType)
{
    return QStringLiteral("No window of this version shows documents of type %1, so the document has not been opened.")
        .arg(tranType);
}

void TellNotAvailable(const QString& text)
{
    forms::MsgBox(text, forms::vbInformation, QLatin1String(kNotAvailableTitle));
}

void RegisterOpener(const QString& name, WindowOpener opener)
{
    Registry().insert(name, std::move(opener));
}

void UnregisterWindow(const QString& name)
{
    Registry().remove(name);
}

bool IsWindowRegistered(const QString& name)
{
    return Registry().contains(name);
}

WindowOpener FindWindowOpener(const QString& name)
{
    return Registry().value(name);
}

QStringList RegisteredWindows()
{
    QStringList names = Registry().keys();
    names.sort();
    return names;
}

// ---- Stored documents by type ------------------------------------------------------------

namespace {

QHash<int, DocumentOpener>& DocumentOpeners()
{
    static QHash<int, DocumentOpener> openers;
    return openers;
}

QHash<QString, PageLayout>& Layouts()
{
    static QHash<QString, PageLayout> layouts;
    return layouts;
}

} // namespace

void RegisterDocumentOpener(int tranType, DocumentOpener opener)
{
    DocumentOpeners().insert(tranType, std::move(opener));
}

void UnregisterDocumentOpener(int tranType)
{
    DocumentOpeners().remove(tranType);
}

bool IsDocumentTypeRegistered(int tranType)
{
    return DocumentOpeners().contains(tranType);
}

bool OpenDocument(int tranType, std::int32_t tranNo)
{
    // A copy: the opener may register windows of its own while it runs.
    const DocumentOpener opener = DocumentOpeners().value(tranType);
    if (!opener) {
        TellNotAvailable(DocumentWindowNotAvailableText(tranType));
        return false;
    }
    return opener(tranNo);
}

// ---- Page layouts by name ----------------------------------------------------------------

void RegisterLayout(const QString& name, PageLayout layout)
{
    Layouts().insert(name, std::move(layout));
}

void UnregisterLayout(const QString& name)
{
    Layouts().remove(name);
}

bool IsLayoutRegistered(const QString& name)
{
    return Layouts().contains(name);
}

PageLayout FindLayout(const QString& name)
{
    return Layouts().value(name);
}

QStringList RegisteredLayouts()
{
    QStringList names = Layouts().keys();
    names.sort();
    return names;
}

bool ShowLayout(const QString& name, const LayoutArgs& args)
{
    const PageLayout layout = Layouts().value(name);
    if (!layout.show) {
        TellNotAvailable(LayoutNotAvailableText(name));
        return false;
    }
    return layout.show(args);
}

db::Recordset* LayoutRows(const LayoutArgs& args, db::Recordset& own, const db::Sql& query,
                          db::Connection& connection)
{
    if (args.rows)
        return args.rows;
    if (!own.TryOpen(query, connection, db::adOpenStatic, db::adLockReadOnly))
        return nullptr;
    return &own;
}

bool ShowLayoutOver(db::Recordset& rows, LayoutOutput output, const std::function<report::Layout()>& open)
{
    bool shown = false;
    try {
        const report::Layout rpt = open();
        if (output == LayoutOutput::Print)
            rpt.printReport();
        else
            rpt.Show();
        shown = true;
    } catch (const std::exception&) {
        // A layout that cannot be opened shows nothing.
    }
    rows.Close();
    return shown;
}

} // namespace app
