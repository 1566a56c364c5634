#include "platform/forms/CommonDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace forms {

namespace {
std::vector<FileDialogScript*>& fileDialogScripts()
{
    static std::vector<FileDialogScript*> s;
    return s;
}
} // namespace

QString CommonDialog::qtFilter(const QString& vbFilter)
{
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << p.trimmed();
        out << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(QLatin1Char(' ')));
    }
    return out.join(QStringLiteral(";;"));
}

bool CommonDialog::showOpen()
{
    std::optional<QString> chosen;
    if (FileDialogScript* s = FileDialogScript::active()) {
        chosen = s->answer(*this);
    } else {
        const QString dir = QDir(initDir_).exists() ? initDir_ : QDir::homePath();
        const QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), title_, dir, qtFilter(filter_));
        if (!f.isEmpty())
            chosen = f;
    }
    if (!chosen || chosen->isEmpty())
        return false;
    QString f = *chosen;
    if (!defaultExt_.isEmpty() && QFileInfo(f).suffix().isEmpty())
        f += QLatin1Char('.') + defaultExt_;
    fileName_ = f;
    return true;
}

FileDialogScript::FileDialogScript() { fileDialogScripts().push_back(this); }

FileDialogScript::~FileDialogScript()
{
    auto& s = fileDialogScripts();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

FileDialogScript* FileDialogScript::active()
{
    auto& s = fileDialogScripts();
    return s.empty() ? nullptr : s.back();
}

std::optional<QString> FileDialogScript::answer(const CommonDialog& d)
{
    shown_.push_back({d.dialogTitle(), d.filter(), d.defaultExt(), d.initDir()});
    if (queue_.empty())
        return std::nullopt;
    // The scripted answer taken out as a plain name and a flag (a copy of the optional itself
    // reads as maybe uninitialized to the optimiser).
    const bool chosen = queue_.front().has_value();
    QString fileName = chosen ? *queue_.front() : QString();
    queue_.pop_front();
    if (!chosen)
        return std::nullopt;
    return fileName;
}

} // namespace forms
