#include "app/Passwords.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <sodium.h>

namespace app {

namespace {

bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

std::optional<QString> HashPassword(const QString& password, HashStrength strength)
{
    if (!SodiumReady())
        return std::nullopt;
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool minimum = strength == HashStrength::Minimum;
    const unsigned long long ops =
        minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          ops, mem)
        != 0)
        return std::nullopt;
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool PasswordMatches(const QString& typed, const std::optional<QString>& stored)
{
    if (!stored || stored->isEmpty())
        return typed.isEmpty();
    if (!IsPasswordHash(*stored)) {
        // The plain text of an old file that the start-up repair has not hashed yet: the
        // same text exactly. (A hash typed into the box never matches a hash.)
        const QByteArray a = typed.toUtf8();
        const QByteArray b = stored->toUtf8();
        return a.size() == b.size()
               && sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
    }
    if (!SodiumReady())
        return false;
    const QByteArray hash = stored->toLatin1();
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
           == 0;
}

bool UserPasswordMatches(db::Connection& connection, const db::Value& userId, const QString& typed)
{
    db::Recordset pwd;
    if (userId.isNull()
        || !pwd.TryOpen(db::Sql("Select password from users where userid = ?", {userId}), connection, db::adOpenStatic,
                        db::adLockReadOnly)
        || pwd.EOF())
        return false;
    const db::Value stored = pwd.Get(QStringLiteral("password"));
    return PasswordMatches(typed, stored.isNull() ? std::nullopt : std::optional<QString>(stored.toString()));
}

} // namespace app
