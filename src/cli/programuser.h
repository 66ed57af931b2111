#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace stok {
class Database;
}

namespace stok::cli {

// Who a command that writes runs as: a program user, named by --user or
// STOK_USER, with the password from --password-file, STOK_PASSWORD or a
// prompt on the terminal. Nothing is read until a command needs it.
struct Credentials
{
    QString user;
    QString passwordFile;
};

// Takes --user and --password-file out of the arguments; the environment
// fills what they leave out.
Credentials takeCredentials(QStringList &args);

// A password file's text without the line end an editor leaves.
QString readPasswordFile(const QString &path);

// Reads one line from the terminal after `prompt`, with its echo off so the
// password is never shown; without a terminal there is no one to ask, and
// DatabaseError says `otherwise`.
QString promptPassword(const QString &prompt, const QString &otherwise);

// What a writing command needs: one of the access codes of the windows that
// do the same work, and the words that name the command in a refusal.
struct Right
{
    std::vector<int> access;
    QString what;
};

// Checks the user and password as the login dialog does and that the user
// may open one of the windows of `right`; returns the user's name as the
// login stores it. Throws DatabaseError, without the password, otherwise.
// Every command that writes signs in through here.
QString signIn(Database &db, const Credentials &who, const Right &right);

} // namespace stok::cli
