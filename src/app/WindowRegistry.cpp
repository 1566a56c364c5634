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

} // namespace app
