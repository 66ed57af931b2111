#pragma once

#include "recordingmessages.h"
#include "shell/routines.h"
#include "shell/session.h"
#include "testdatabase.h"

#include <QDate>

#include <utility>

namespace stok::test {

// `user` logged in for the demo firm's working month, March 2007.
inline Session marchSession(const QString &user = QStringLiteral("SA"))
{
    return Session{user, QStringLiteral("03"), QStringLiteral("2007"), QDate(2007, 3, 1), {}};
}

// One workstation on a fresh database: its login and its messages, recorded.
struct Workstation
{
    explicit Workstation(Backend backend,
                         TestDatabase::Content content = TestDatabase::Content::Demo,
                         Session login = marchSession())
        : t(backend, content)
        , session(std::move(login))
        , env{t.db(), session, messages}
    {}

    TestDatabase t;
    Session session;
    RecordingMessages messages;
    Env env;
};

} // namespace stok::test
