#pragma once
// User passwords. `Users.Password` holds a libsodium crypto_pwhash_str hash (Argon2id), or an
// empty text (or Null) for a user without a password (or, until the start-up repair hashes
// it, the plain text an old file kept). No window or list ever holds the
// password itself.

#include <QString>

#include <optional>

namespace db {
class Connection;
class Value;
}

namespace app {

// How costly a new hash is to compute. Interactive is what the program stores; Minimum is
// for test fixtures, so that verifying stays quick under the sanitizers.
enum class HashStrength { Interactive, Minimum };

// The longest password a file can hold: an old file's text column takes 255 characters, and the
// start-up repair hashes whatever it holds, so the login box takes as many.
inline constexpr int kLongestPassword = 255;

// The hash to store for a password typed by the user. An empty password is hashed as well
// (the password window stores what it is given); nullopt only when libsodium fails.
std::optional<QString> HashPassword(const QString& password,
                                    HashStrength strength = HashStrength::Interactive);

// Whether a typed password matches the stored one, exactly: case-sensitive, nothing trimmed.
// A stored value that is empty or missing matches an empty box only; a hash must verify
// against the typed text; any other stored value is the plain text of an old file that the
// start-up repair could not hash yet, and matches the same text only.
bool PasswordMatches(const QString& typed, const std::optional<QString>& stored);

// Whether a typed password matches the stored one of the user `userId`, read on `connection`
// for this comparison only; false when the user's row cannot be read.
bool UserPasswordMatches(db::Connection& connection, const db::Value& userId, const QString& typed);

// Whether a stored value is a libsodium password hash (and not a plain text of an old file).
bool IsPasswordHash(const QString& stored);

} // namespace app
