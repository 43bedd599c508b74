#pragma once
// Every picture the tool makes: its file name and size, and the making.

#include <QString>
#include <QStringList>
#include <vector>

namespace vemla::pictures {

struct Economy;

struct PictureName {
    QString file; // e.g. "Trendi-EN-3.jpg" or "Kiertokulku-SU.jpg"
    int width = 0, height = 0;
    QString stem; // a study concept's stem; empty for a course picture
    QString lang; // "SU" or "EN"
    int page = 0; // a study page's number, 1..
};

// The study pages of every concept in both languages, then the course pictures.
std::vector<PictureName> PictureNames();

// The stems of the studies viewer's seven concepts, in its order.
QStringList StudyStems();

// Draws every picture and saves it as JPEG in outDir; *written gets the file names.
// False with *error when a file cannot be written.
bool MakePictures(const Economy& economy, const QString& outDir, int quality, QStringList* written, QString* error);
// The file MakePictures writes beside the pictures: the figures each picture quotes.
inline const QString FiguresFile = QStringLiteral("PICTURE-FIGURES.md");

} // namespace vemla::pictures
