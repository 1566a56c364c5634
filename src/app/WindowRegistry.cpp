#include "app/WindowRegistry.h"

#include <QHash>

namespace app {

namespace {

QHash<QString, WindowOpener>& Registry()
{
    static QHash<QString, WindowOpener> registry;
    return registry;
}

} // namespace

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
    return opener && opener(tranNo);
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
    return layout.show && layout.show(args);
}

} // namespace app
