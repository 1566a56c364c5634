#pragma once
// Template part of Database.h.

#include <exception>
#include <type_traits>

namespace db {

template <class F>
Status RunAtomic(F&& action, const std::shared_ptr<Database>& database)
{
    Transaction t(Transaction::NoThrow{}, database);
    if (!t.Begun())
        return t.BeginStatus();
    try {
        using R = std::invoke_result_t<F>;
        if constexpr (std::is_same_v<R, void>) {
            action();
        } else if constexpr (std::is_same_v<R, Status>) {
            Status s = action();
            if (!s.ok()) {
                t.Rollback();
                return s;
            }
        } else {
            if (!static_cast<bool>(action())) {
                t.Rollback();
                return Status::Fail(ErrorCode::Transaction, QStringLiteral("The action failed and was rolled back."));
            }
        }
    } catch (const Error& e) {
        t.Rollback();
        return e.status();
    } catch (const std::exception& e) {
        t.Rollback();
        return Status::Fail(ErrorCode::Transaction, QString::fromUtf8(e.what()));
    }
    return t.TryCommit();
}

} // namespace db
