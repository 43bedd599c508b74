#pragma once
// The studies viewer window (frmOpinnot) and the model listing window (frmModel).

#include "studies/studies.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace vemla {

class MessageSink;

class StudiesWindow : public QDialog {
    Q_OBJECT
public:
    StudiesWindow(const QString& workDir, const QString& lang, int langNo, MessageSink& sink, QWidget* parent = nullptr);
    // Opens a concept (1..7) at its first page.
    void openConcept(int conceptNo);
    StudiesViewer& viewer() { return viewer_; }
    QLabel* picture() const { return picture_; }
    QLabel* label() const { return label_; }
    void ShowPage();

private:
    StudiesViewer viewer_;
    MessageSink& sink_;
    QLabel* picture_ = nullptr;
    QLabel* label_ = nullptr;
    bool english_ = false;
};

class ModelListingWindow : public QDialog {
    Q_OBJECT
public:
    ModelListingWindow(const QString& workDir, const QString& lang, MessageSink& sink, QWidget* parent = nullptr);
    // ListMode 2: the model listing; 1: the regression listing.
    void showListing(int listMode);
    int ListMode = 2;
    QPlainTextEdit* text() const { return text_; }

private:
    QString workDir_, lang_;
    MessageSink& sink_;
    QPlainTextEdit* text_ = nullptr;
};

} // namespace vemla
