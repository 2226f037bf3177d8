// Dialogs answered by script: each kind of dialog takes its answers from a
// queue and records what it was shown, so tests drive the window as a user
// would and check the texts. An unexpected dialog fails the test.
#pragma once

#include "ui/dialogs.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Each override records what it was shown and then pops the front of its queue. When the queue is
// empty, ADD_FAILURE marks the test failed without stopping it, and a cancel-like value is
// returned so the window can go on.
class scripteddialogs : public tarvok::dialogs {
public:
    // Answers are taken front first, one per dialog, in the order the test queued them.
    std::deque<std::string> openanswers;
    std::deque<std::string> saveanswers;
    std::deque<tarvok::answer> askanswers;
    std::deque<std::optional<int32_t>> numberanswers; ///< none: cancelled
    std::deque<std::optional<tarvok::sessionoptions>> trackanswers;
    /// A column answer: none cancels; one without a mapping takes the start
    /// the window offered as it stands.
    std::deque<std::optional<tarvok::csvoptions>> columnanswers;
    std::deque<std::optional<tarvok::sheetchoice>> sheetanswers; ///< none: cancelled
    std::deque<std::optional<std::string>> textanswers;          ///< none: cancelled

    // The records are appended on every call, including calls that failed for want of an answer.
    std::vector<std::string> messages;
    std::vector<tarvok::question> questions;
    std::vector<tarvok::numberquestion> numberquestions;
    std::vector<std::string> opentypes;
    std::vector<std::pair<std::string, std::string>> saves; ///< default name, filter
    std::vector<std::vector<tarvok::trackoffer>> trackoffers;
    std::vector<tarvok::csvoptions> columnstarts;
    std::vector<tarvok::sheetchoice> sheetpresets;           ///< what each sheet dialog showed
    std::vector<std::string> textlabels;                     ///< what each text question asked

    void message(const std::string& text) override { messages.push_back(text); }

    // With no answer queued, this returns cancel when the question has a cancel choice and action
    // otherwise.
    tarvok::answer ask(const tarvok::question& q) override {
        questions.push_back(q);
        if (askanswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << q.message;
            return q.cancel ? tarvok::answer::cancel : tarvok::answer::action;
        }
        auto a = askanswers.front();
        askanswers.pop_front();
        return a;
    }

    std::optional<int32_t> asknumber(const tarvok::numberquestion& q) override {
        numberquestions.push_back(q);
        if (numberanswers.empty()) {
            ADD_FAILURE() << "unexpected number question: " << q.message;
            return std::nullopt;
        }
        auto a = numberanswers.front();
        numberanswers.pop_front();
        return a;
    }

    // Records the file type's name; an empty string stands for no answer.
    std::string openfile(const tarvok::filetype& type) override {
        opentypes.emplace_back(type.name);
        if (openanswers.empty()) {
            ADD_FAILURE() << "unexpected open dialog for " << type.name;
            return {};
        }
        auto a = openanswers.front();
        openanswers.pop_front();
        return a;
    }

    std::string savefile(const std::string& defaultname, const std::string& filter) override {
        saves.emplace_back(defaultname, filter);
        if (saveanswers.empty()) {
            ADD_FAILURE() << "unexpected save dialog for " << defaultname;
            return {};
        }
        auto a = saveanswers.front();
        saveanswers.pop_front();
        return a;
    }

    std::optional<tarvok::sessionoptions>
    choosetracks(const std::string& filename,
                 const std::vector<tarvok::trackoffer>& offer) override {
        trackoffers.push_back(offer);
        if (trackanswers.empty()) {
            ADD_FAILURE() << "unexpected track choice for " << filename;
            return std::nullopt;
        }
        auto a = trackanswers.front();
        trackanswers.pop_front();
        return a;
    }

    // If the queued answer has no mapping, the offered start is returned unchanged. A test can
    // therefore queue a default csvoptions to accept the window's proposal, or nullopt to cancel.
    std::optional<tarvok::csvoptions> choosecolumns(const std::string& filename, const std::string&,
                                                    const tarvok::csvoptions& start) override {
        columnstarts.push_back(start);
        if (columnanswers.empty()) {
            ADD_FAILURE() << "unexpected column mapping for " << filename;
            return std::nullopt;
        }
        auto a = columnanswers.front();
        columnanswers.pop_front();
        if (a && !a->mapping) return start;
        return a;
    }

    // Records the preset the dialog would show before the answer is taken.
    std::optional<tarvok::sheetchoice> choosesheets(const tarvok::sheetchoice& start) override {
        sheetpresets.push_back(start);
        if (sheetanswers.empty()) {
            ADD_FAILURE() << "unexpected cue sheet dialog";
            return std::nullopt;
        }
        auto a = sheetanswers.front();
        sheetanswers.pop_front();
        return a;
    }

    // The first argument is not used; only the label is recorded.
    std::optional<std::string> asktext(const std::string&, const std::string& label) override {
        textlabels.push_back(label);
        if (textanswers.empty()) {
            ADD_FAILURE() << "unexpected question for text: " << label;
            return std::nullopt;
        }
        auto a = textanswers.front();
        textanswers.pop_front();
        return a;
    }
};

} // namespace testsupport
