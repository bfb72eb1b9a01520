/*
 * Runs the editor's file commands as ordered steps: ask, act on the document, then record the path
 * and the recent list. Commands that replace the document or close the window pass through
 * confirmDiscard, which may itself save. save and saveAs both end in saveTo.
 */
#include "model/DocumentCommands.h"

#include "model/RecentFileList.h"
#include "model/TableDocument.h"
#include "resources/StringTable.h"

namespace lootforge {

bool DocumentCommands::confirmDiscard() {
    if (!doc_.modified) return true;
    Answer answer = doc_.prompter().ask(makePrompt(strings::SaveChanges, Buttons::YesNoCancel));
    if (answer == Answer::Cancel) return false;
    // A failed or cancelled save answers false, so the caller keeps the unsaved document.
    if (answer == Answer::Yes) return save();
    return true;
}

void DocumentCommands::newDocument() {
    if (confirmDiscard()) doc_.newDocument(true);
}

void DocumentCommands::close() { newDocument(); }

void DocumentCommands::open() {
    std::optional<std::string> file = host_.chooseOpenPath();
    if (!file || !confirmDiscard()) return;
    // After a failed load, this command neither sets path nor adds the file to the list.
    if (!doc_.loadDocument(*file)) return;
    doc_.path = *file;
    recent_.add(*file);
    host_.recentFilesChanged();
}

void DocumentCommands::openRecent(std::size_t n) {
    if (!recent_.has(n)) {
        host_.beep();
        return;
    }
    // The file is taken now: saving the current document below may put
    // another file at the top of the list, and the entries shift.
    const std::string file = recent_.at(n);
    if (!confirmDiscard()) return;
    if (doc_.loadDocument(file)) {
        doc_.path = file;
        recent_.add(file);  // to the top, wherever it stands now
    } else {
        // A file that failed to load leaves the list.
        recent_.removeFile(file);
    }
    host_.recentFilesChanged();
}

bool DocumentCommands::saveTo(const std::string& path) {
    if (!doc_.saveDocument(path)) return false;
    doc_.path = path;
    // Cleared only after a successful write, so a failed save still prompts later.
    doc_.modified = false;
    recent_.add(path);
    host_.recentFilesChanged();
    return true;
}

bool DocumentCommands::save() {
    // saveAs calls saveTo directly, so this cannot loop.
    if (doc_.path.empty()) return saveAs();
    return saveTo(doc_.path);
}

bool DocumentCommands::saveAs() {
    std::optional<std::string> file = host_.chooseSavePath();
    return file && saveTo(*file);
}

}  // namespace lootforge
