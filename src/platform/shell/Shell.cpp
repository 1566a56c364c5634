#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

#include <optional>

namespace shell {

namespace {

Hook& currentHook()
{
    static Hook hook;
    return hook;
}

std::optional<bool>& desktopSetting()
{
    static std::optional<bool> setting;
    return setting;
}

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

Hook setHook(Hook hook)
{
    Hook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

void setDesktopEnabled(bool enabled) { desktopSetting() = enabled; }

bool desktopEnabled()
{
    if (desktopSetting())
        return *desktopSetting();
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

bool startProgram(const QString& program, const QStringList& arguments, QString* error)
{
    if (program.isEmpty() || !QDir::isAbsolutePath(program))
        return fail(error, QStringLiteral("The program \"%1\" is not given by an absolute path.")
                               .arg(program));
    if (const Hook& hook = currentHook())
        return hook(Request{Request::Kind::Program, program, arguments, QUrl()})
                   ? true
                   : fail(error, QStringLiteral("The program \"%1\" could not be started.")
                                     .arg(program));

    const QFileInfo file(program);
    if (!file.exists())
        return fail(error, QStringLiteral("The program \"%1\" does not exist.").arg(program));
    if (!file.isFile() || !file.isExecutable())
        return fail(error, QStringLiteral("\"%1\" is not a program.").arg(program));
    if (!desktopEnabled())
        return fail(error, QStringLiteral("Programs are not started on this platform."));
    if (!QProcess::startDetached(program, arguments))
        return fail(error, QStringLiteral("The program \"%1\" could not be started.").arg(program));
    return true;
}

bool openUrl(const QUrl& url, QString* error)
{
    if (url.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        return fail(error, QStringLiteral("\"%1\" is not an address.").arg(url.toString()));
    if (const Hook& hook = currentHook())
        return hook(Request{Request::Kind::Url, QString(), {}, url})
                   ? true
                   : fail(error, QStringLiteral("\"%1\" could not be opened.")
                                     .arg(url.toDisplayString()));

    if (!desktopEnabled())
        return fail(error, QStringLiteral("Addresses are not opened on this platform."));
    if (!QDesktopServices::openUrl(url))
        return fail(error,
                    QStringLiteral("\"%1\" could not be opened.").arg(url.toDisplayString()));
    return true;
}

RequestRecorder::RequestRecorder(bool succeed)
    : m_succeed(succeed)
{
    m_previous = setHook([this](const Request& request) {
        m_requests.append(request);
        return m_succeed;
    });
}

RequestRecorder::~RequestRecorder() { setHook(std::move(m_previous)); }

} // namespace shell
