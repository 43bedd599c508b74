#pragma once
#include <cstdio>
// Where the engine's messages go. The engine never opens a dialog: it hands every
// message to a sink. The GUI shows them in message boxes, the command line prints
// them to stderr and the tests record them.

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace vemla {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // An ordinary message ("Virheellinen abc", a missing file, ...). The caller goes on.
    virtual void message(const QString& text) = 0;
    // The last message before the program must end. The engine throws FatalError
    // right after it, so nothing after a fatal error runs on.
    virtual void fatal(const QString& text) = 0;
    // Information the user asked for or needs to act (a report written, how to choose
    // a variable, the program's version): shown like a message, but not as a fault.
    virtual void info(const QString& text) { message(text); }
    // A passing notice that needs no answer (a scratch file that cannot be written):
    // the window shows it in its status bar; elsewhere it is an ordinary message.
    virtual void notice(const QString& text) { message(text); }
    // A file the user asked for was written: where it went. The window says so in
    // its status bar; elsewhere nothing is said.
    virtual void saved(const QString& path) { (void)path; }
    // A yes-or-no question; a sink that cannot ask answers no.
    virtual bool confirm(const QString& question)
    {
        message(question);
        return false;
    }

    // The user's language is English (else Finnish); the language switch sets it.
    bool english = false;
    // The text in the user's language.
    QString say(const QString& fi, const QString& en) const { return english ? en : fi; }
    // "FILE, line N" ("FILE, rivi N"): where a message about a file's contents points.
    QString at(const QString& file, long long line) const;
    // ": the file does not exist or cannot be read", put after a file's name.
    QString cannotRead() const
    {
        return say(QStringLiteral(": tiedostoa ei ole tai sitä ei voi lukea"),
                   QStringLiteral(": the file does not exist or cannot be read"));
    }

    // The words before a text that does not read as a number, in the user's
    // language (the language switch sets them).
    QString invalidNumberText = QStringLiteral("Virheellinen");
    // How a box of many messages ends (%1 the number left out, %2 the log).
    QString moreMessagesText = QStringLiteral("… ja %1 muuta viestiä; kaikki viestit ovat lokissa %2");
};

// Thrown by Fatal() after the sink has been told. The GUI and the command line
// catch it at the top and end the program; tests catch it and look at the sink.
class FatalError : public std::runtime_error {
public:
    explicit FatalError(const QString& text);
    QString text() const { return QString::fromStdString(what()); }
};

// Ends the current work with a message; never returns.
[[noreturn]] void Fatal(MessageSink& sink, const QString& text);

// Keeps every message; used by tests and by headless runs that report at the end.
class RecordingSink : public MessageSink {
public:
    void message(const QString& text) override { messages << text; }
    void fatal(const QString& text) override { fatals << text; }
    bool confirm(const QString& question) override
    {
        questions << question;
        return answer;
    }
    void saved(const QString& path) override { savedFiles << path; }
    void clear() { messages.clear(); fatals.clear(); questions.clear(); savedFiles.clear(); }
    QStringList savedFiles;
    QStringList messages;
    QStringList fatals;
    QStringList questions;
    bool answer = false; // what confirm() answers
};

// Messages that arrive together, worded as one: the first few in full, then how
// many more there are. moreText holds %1 (the number left out) and %2 (the log).
class MessageBatch {
public:
    static constexpr int Shown = 3;
    void add(const QString& text) { pending_ << text; }
    bool empty() const { return pending_.isEmpty(); }
    qsizetype size() const { return pending_.size(); }
    // The text of one message box for what has come since the last call; the batch
    // is empty afterwards.
    QString take(const QString& moreText, const QString& logName);

private:
    QStringList pending_;
};

// Passes messages on to another sink with the place they come from in front
// ("AssVemla.txt, line 12: Virheellinen abc"); the reader moves the place as it goes.
class WhereSink : public MessageSink {
public:
    explicit WhereSink(MessageSink& to) : to_(to)
    {
        invalidNumberText = to.invalidNumberText;
        english = to.english;
    }
    void message(const QString& text) override { to_.message(where.isEmpty() ? text : where + QStringLiteral(": ") + text); }
    void fatal(const QString& text) override { to_.fatal(where.isEmpty() ? text : where + QStringLiteral(": ") + text); }
    QString where;

private:
    MessageSink& to_;
};

// Passes every message on as an ordinary one, the last before a FatalError too: for
// a file the program can go on without (a series file opened for the charts), whose
// reader still stops at its first fault. The caller catches the FatalError.
class GoOnSink : public MessageSink {
public:
    explicit GoOnSink(MessageSink& to) : to_(to)
    {
        invalidNumberText = to.invalidNumberText;
        english = to.english;
    }
    void message(const QString& text) override { to_.message(text); }
    void fatal(const QString& text) override { to_.message(text); }

private:
    MessageSink& to_;
};

// Prints every message to stderr, fatal ones with a mark.
class StderrSink : public MessageSink {
public:
    void message(const QString& text) override;
    void fatal(const QString& text) override;
    // Prints the question and reads the answer (y or k for yes) from standard input,
    // a terminal or a pipe; without an answer there it is no, and the message says
    // how to answer yes. With yesToAll (the command line's --restore) it is yes.
    bool confirm(const QString& question) override;
    bool yesToAll = false;
    // The option that answers yes, named when no answer comes; empty when none does.
    QString yesOption = QStringLiteral("--restore");
    std::FILE* answers = stdin;
};

} // namespace vemla
