#pragma once
// The file commands of the editor (New, Open, Open Recent, Save, Save As,
// Close, closing the window) as sequences of document operations. The
// window answers the file dialogs; the document's prompter the questions.

#include <optional>
#include <string>

namespace lootforge {

class TableDocument;
class RecentFileList;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // The file chosen in the open or save dialog; nothing when cancelled.
    virtual std::optional<std::string> chooseOpenPath() = 0;
    virtual std::optional<std::string> chooseSavePath() = 0;
    // The recent-file list changed: store it and rebuild its menu.
    virtual void recentFilesChanged() {}
    // A command that cannot be carried out (a recent file that is not there).
    virtual void beep() {}
};

class DocumentCommands {
public:
    DocumentCommands(TableDocument& doc, DocumentHost& host, RecentFileList& recent)
        : doc_(doc), host_(host), recent_(recent) {}

    // Asks to save unsaved changes; false when the user cancelled or the save failed.
    bool confirmDiscard();

    void newDocument();
    void open();
    void openRecent(std::size_t n);  // n counts from 1, the most recent file
    bool save();
    bool saveAs();
    void close();
    // Whether the main window may close.
    bool canCloseWindow() { return confirmDiscard(); }

private:
    bool saveTo(const std::string& path);

    TableDocument& doc_;
    DocumentHost& host_;
    RecentFileList& recent_;
};

}  // namespace lootforge
