/*
 * Wires a document to two test doubles, so that a test can act on doc and then check what was
 * asked and what was announced. Events pile up from construction on, which is why a test
 * interested in one step clears the list just before it.
 */
#pragma once
// The model tests' documents, with scripted answers to their questions and
// a record of what the document tells its observer.

#include <memory>
#include <string>
#include <vector>

#include "DocumentBuilder.h"
#include "ScriptedPrompter.h"
#include "model/DocumentObserver.h"
#include "model/TableDocument.h"

namespace lootforge::test {

class RecordingObserver : public DocumentObserver {
public:
    // In order of arrival. Names are copied into the text, so an event stays readable after its
    // table or entry is gone.
    std::vector<std::string> events;

    void documentReset() override { events.push_back("reset"); }
    void documentLoaded() override { events.push_back("loaded"); }
    void documentRestored() override { events.push_back("restored"); }
    void tableAdded(Table& t) override { events.push_back("added " + t.Name); }
    void tableShownAtRoot(Table& t) override { events.push_back("root+ " + t.Name); }
    void tableRemovedFromRoot(Table& t) override { events.push_back("root- " + t.Name); }
    void tableItemsRemoved(Table& t) override { events.push_back("items- " + t.Name); }
    void tableDeleted(Table& t) override { events.push_back("deleted " + t.Name); }
    void tableRenamed(Table& t) override { events.push_back("renamed " + t.Name); }
    void entryInserted(Table& t, std::size_t i) override {
        events.push_back("entry+ " + t.Name + " " + std::to_string(i));
    }
    void entryAboutToBeRemoved(Table& t, std::size_t i) override {
        events.push_back("entry? " + t.Name + " " + std::to_string(i));
    }
    void entryDeleted(TableEntry& e) override { events.push_back("entry- " + e.Name); }
    void entryMoved(Table& t, std::size_t from, std::size_t to) override {
        events.push_back("move " + t.Name + " " + std::to_string(from) + " " + std::to_string(to));
    }
    void entriesReordered(Table& t) override { events.push_back("reorder " + t.Name); }
    void referenceRetargeted(TableRefEntry& e) override { events.push_back("retarget " + e.Name); }
};

// Does not derive from ::testing::Test, so a test class adds that itself, and a loop can create a
// plain local one for a new document on each pass.
class ModelFixture : public DocumentBuilder {
public:
    // The body runs once both members are built, so doc receives pointers to finished objects.
    ModelFixture() {
        doc.setPrompter(&prompter);
        doc.setObserver(&observer);
    }

    ScriptedPrompter prompter;
    RecordingObserver observer;
};

}  // namespace lootforge::test
