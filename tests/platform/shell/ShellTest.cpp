#include "platform/shell/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Shell, RelativeProgramIsRefusedBeforeAnyHook)
{
    shell::RequestRecorder recorder;
    for (const QString& program : {QStringLiteral("Back-Up Utility"), QStringLiteral("bin/true"),
                                   QStringLiteral("c:\\Program Files\\Internet Explorer\\IEXPLORE.EXE"),
                                   QString()}) {
        QString error;
        EXPECT_FALSE(shell::startProgram(program, {}, &error)) << program.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(recorder.requests().isEmpty());
}

TEST(Shell, RecorderTakesRequestsAndAnswersForThem)
{
    {
        shell::RequestRecorder recorder;
        EXPECT_TRUE(shell::startProgram(QStringLiteral("/opt/telquist/Back-Up Utility"),
                                        {QStringLiteral("-x")}));
        EXPECT_TRUE(shell::openUrl(QUrl(QStringLiteral("https://example.com/"))));
        recorder.setSucceed(false);
        QString error;
        EXPECT_FALSE(shell::openUrl(QUrl(QStringLiteral("https://example.com/b")), &error));
        EXPECT_FALSE(error.isEmpty());

        ASSERT_EQ(recorder.requests().size(), 3);
        const shell::Request& start = recorder.requests()[0];
        EXPECT_EQ(start.kind, shell::Request::Kind::Program);
        EXPECT_EQ(start.program, QStringLiteral("/opt/telquist/Back-Up Utility"));
        EXPECT_EQ(start.arguments, QStringList{QStringLiteral("-x")});
        EXPECT_EQ(recorder.requests()[1].kind, shell::Request::Kind::Url);
        EXPECT_EQ(recorder.requests()[1].url, QUrl(QStringLiteral("https://example.com/")));
    }
    // The recorder is gone: the offscreen platform reaches no desktop.
    QString error;
    EXPECT_FALSE(shell::openUrl(QUrl(QStringLiteral("https://example.com/")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Shell, InvalidAddressIsRefused)
{
    shell::RequestRecorder recorder;
    EXPECT_FALSE(shell::openUrl(QUrl()));
    EXPECT_FALSE(shell::openUrl(QUrl(QStringLiteral("no scheme"))));
    EXPECT_TRUE(recorder.requests().isEmpty());
}

TEST(Shell, MissingOrUnrunnableProgramIsReported)
{
    shell::setDesktopEnabled(true);
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("plain.txt"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& program : {folder.filePath(QStringLiteral("Back-Up Utility")), plain,
                                   folder.path()}) {
        QString error;
        EXPECT_FALSE(shell::startProgram(program, {}, &error)) << program.toStdString();
        EXPECT_TRUE(error.contains(program)) << error.toStdString();
    }
    shell::setDesktopEnabled(false);
}

TEST(Shell, DesktopIsOffOnTheOffscreenPlatformUntilEnabled)
{
    EXPECT_FALSE(shell::desktopEnabled());
    QString error;
    EXPECT_FALSE(shell::startProgram(QStringLiteral("/bin/true"), {}, &error));
    EXPECT_FALSE(error.isEmpty());

    shell::setDesktopEnabled(true);
    EXPECT_TRUE(shell::startProgram(QStringLiteral("/bin/true"), {QStringLiteral("a b")}));
    shell::setDesktopEnabled(false);
}

} // namespace
