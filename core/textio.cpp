#include "core/textio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vemla {

namespace {

// The bytes 0x80..0x9F of Windows-1252; the other bytes are their Latin-1 code points.
// The five undefined bytes map to their C1 control code points, as the platform does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeCp1252(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(static_cast<char16_t>(b));
    }
    return out;
}

} // namespace

namespace {

// The bytes as UTF-8; false when they are not valid UTF-8.
bool decodeUtf8(const QByteArray& bytes, QString* out)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *out = utf8.decode(bytes);
    return !utf8.hasError();
}

} // namespace

bool isUtf8(const QByteArray& bytes)
{
    QString text;
    return decodeUtf8(bytes, &text);
}

QString decodeText(const QByteArray& bytes)
{
    QString text;
    if (!decodeUtf8(bytes, &text)) {
        // Line by line: a line that is not valid UTF-8 (a Windows-1252 file, or one
        // line of it pasted into a UTF-8 file) is read as Windows-1252, and the other
        // lines stay UTF-8.
        text.clear();
        qsizetype start = 0;
        while (start <= bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0)
                end = bytes.size();
            const QByteArray line = bytes.mid(start, end - start);
            QString decoded;
            text += decodeUtf8(line, &decoded) ? decoded : decodeCp1252(line);
            if (end < bytes.size())
                text += u'\n';
            start = end + 1;
        }
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r') {
            lines << text.mid(start, i - start);
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

std::optional<QStringList> readTextLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return splitLines(decodeText(f.readAll()));
}

namespace {

#ifdef Q_OS_UNIX
// The whole-file write on the system's own calls: a temporary beside the target
// (named by the path's own bytes, so that a relative path stays relative), written,
// synced to the disk, then renamed over the target.
class SaveFileTarget : public AtomicWriteTarget {
public:
    explicit SaveFileTarget(const QString& path) : path_(QFile::encodeName(path)) {}
    ~SaveFileTarget() override
    {
        if (fd_ >= 0)
            cancel();
    }
    bool open() override
    {
        tmp_ = path_ + ".XXXXXX";
        fd_ = ::mkstemp(tmp_.data());
        if (fd_ < 0)
            return failed();
        // The permissions a new file gets, or those of the file it replaces.
        struct stat st {};
        mode_t mode = 0;
        if (::stat(path_.constData(), &st) == 0) {
            mode = st.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(fd_, mode);
        return true;
    }
    qint64 write(const QByteArray& bytes) override
    {
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failed();
                return -1;
            }
            done += n;
        }
        return done;
    }
    // The data reach the disk here: a full disk shows now, not after the rename.
    bool flush() override { return ::fsync(fd_) == 0 || failed(); }
    bool commit() override
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            failed();
            ::unlink(tmp_.constData());
            return false;
        }
        if (::rename(tmp_.constData(), path_.constData()) != 0) {
            failed();
            ::unlink(tmp_.constData());
            return false;
        }
        return true;
    }
    void cancel() override
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (!tmp_.isEmpty())
            ::unlink(tmp_.constData());
    }
    QString errorString() const override { return error_; }

private:
    bool failed()
    {
        const int reason = errno;
        error_ = QString::fromLocal8Bit(std::strerror(reason));
        errno = reason;
        return false;
    }
    QByteArray path_, tmp_;
    int fd_ = -1;
    QString error_;
};
#else
class SaveFileTarget : public AtomicWriteTarget {
public:
    explicit SaveFileTarget(const QString& path) : f_(path) {}
    bool open() override { return f_.open(QIODevice::WriteOnly); }
    qint64 write(const QByteArray& bytes) override { return f_.write(bytes); }
    bool flush() override { return f_.flush(); }
    bool commit() override { return f_.commit(); }
    void cancel() override { f_.cancelWriting(); }
    QString errorString() const override { return f_.errorString(); }

private:
    QSaveFile f_;
};
#endif

} // namespace

bool writeBytesThrough(AtomicWriteTarget& target, const QByteArray& bytes, QString* error)
{
    errno = 0;
    auto fail = [&](bool opened) {
        // The system's own reason (a full disk, no permission) where the file's
        // error says nothing more than that it failed.
        const int reason = errno;
        if (error) {
            *error = target.errorString();
            if (reason != 0 && (error->isEmpty() || error->contains(QStringLiteral("Unknown error"), Qt::CaseInsensitive)))
                *error = QString::fromLocal8Bit(std::strerror(reason));
        }
        if (opened)
            target.cancel();
        return false;
    };
    if (!target.open())
        return fail(false);
    if (target.write(bytes) != bytes.size())
        return fail(true);
    // The data may still sit in the buffer: a full disk shows here, and the old
    // file must then stay as it is.
    if (!target.flush())
        return fail(true);
    if (!target.commit())
        return fail(false);
    return true;
}

std::unique_ptr<AtomicWriteTarget> fileTarget(const QString& path)
{
    return std::make_unique<SaveFileTarget>(path);
}

bool writeBytesAtomic(const QString& path, const QByteArray& bytes, QString* error)
{
    SaveFileTarget target(path);
    return writeBytesThrough(target, bytes, error);
}

bool writeTextFileAtomic(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return writeBytesAtomic(path, bytes, error);
}

QString joinPath(const QString& dir, const QString& name)
{
    if (dir.isEmpty())
        return name;
    QString d = QDir::fromNativeSeparators(dir);
    if (!d.endsWith(u'/'))
        d += u'/';
    return QDir::toNativeSeparators(d + name);
}

bool fileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace vemla
