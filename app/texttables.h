#pragma once
// Which text number labels which control. A language change walks these tables and
// gives every control that exists (found by its objectName) the text of the new
// language; controls not listed keep their own captions.

#include <QString>
#include <QStringList>
#include <span>

namespace vemla {

struct TextBinding {
    const char* objectName;
    int textNo;
};

std::span<const TextBinding> CaptionTexts(); // button, label and group captions, tab captions
std::span<const TextBinding> HintTexts();    // tooltips
std::span<const TextBinding> MenuTexts();    // menu item captions

// The studies radio group's caption and items by language number (1..5).
QString OpinnotCaption(int langNo);
QStringList OpinnotItems(int langNo);

// Every text number the window uses, for checking the text files.
QList<int> UsedTextNumbers();

} // namespace vemla
