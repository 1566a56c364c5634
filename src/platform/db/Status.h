#pragma once
// The error model of the database layer. Every operation comes in two forms: the plain one
// (MoveFirst, Update, Open, ...) throws db::Error on failure; the Try form (TryMoveFirst,
// TryUpdate, TryOpen, ...) never throws and returns a Status, so that a handler can skip a
// failed step and go on.

#include <QString>

#include <stdexcept>

namespace db {

// Codes of the failures the layer reports. SQLite's own result code is kept in sqliteCode().
enum class ErrorCode {
    None = 0,
    Sqlite,          // SQLite refused the statement (see sqliteCode() and message())
    Syntax,          // the Jet text could not be read, or uses a construct the layer does not offer
    Parameters,      // the number of values does not match the '?' of the text
    NotOpen,         // the recordset, connection or database is not open
    NoCurrentRow,    // BOF or EOF (or the current row was deleted)
    NoSuchField,     // no field of that name
    TypeMismatch,    // a value the column cannot take (a text that is not a number, ...)
    ReadOnly,        // the recordset or field cannot be written
    NotUpdatable,    // no base table or key to write the row back to
    RowChanged,      // the row to update or delete is no longer in the database
    File,            // the database file cannot be opened or created
    Transaction,     // a transaction could not be started, or an earlier step of it failed
    Argument,        // a call with arguments that make no sense (bad bookmark, lists of unequal length)
};

// [[nodiscard]]: a Status that is dropped unread is a failure nobody looked at; code that
// means to skip a failed step says so with (void).
class [[nodiscard]] Status {
public:
    Status() = default;  // success
    static Status Fail(ErrorCode code, QString message, int sqliteCode = 0)
    {
        Status s;
        s.code_ = code;
        s.message_ = std::move(message);
        s.sqliteCode_ = sqliteCode;
        return s;
    }

    bool ok() const { return code_ == ErrorCode::None; }
    explicit operator bool() const { return ok(); }
    ErrorCode code() const { return code_; }
    int sqliteCode() const { return sqliteCode_; }
    const QString& message() const { return message_; }

    // Throws db::Error when this status is a failure.
    void orThrow() const;

private:
    ErrorCode code_ = ErrorCode::None;
    int sqliteCode_ = 0;
    QString message_;
};

class Error : public std::runtime_error {
public:
    explicit Error(Status status);
    const Status& status() const { return status_; }
    ErrorCode code() const { return status_.code(); }
    const QString& message() const { return status_.message(); }

private:
    Status status_;
};

inline void Status::orThrow() const
{
    if (!ok())
        throw Error(*this);
}

inline Error::Error(Status status)
    : std::runtime_error(status.message().toStdString()), status_(std::move(status))
{
}

} // namespace db
