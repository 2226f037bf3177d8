// A test with its own temporary folder and short ways to run the converter,
// read its output and find the fixtures.
#pragma once

#include "cli/runcli.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

class clitestbase : public ::testing::Test {
protected:
    testsupport::tempdir dir;

    std::string data(const std::string& name) const { return testsupport::datafile("cli/" + name); }
    std::string tmp(const std::string& name) const { return dir.path() + "/" + name; }

    /// Checks a failed run: the exit status, one line on standard error that
    /// starts with "tarvok-cli: " and names `names`, nothing on standard output.
    void expectfailure(const clitest::runresult& r, int status, const std::string& names) {
        EXPECT_EQ(r.status, status) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("tarvok-cli: ")) << r.err;
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
        EXPECT_NE(r.err.find(names), std::string::npos) << r.err;
    }

    /// The names of the files in the temporary folder.
    std::set<std::string> filesintmp() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.insert(e.path().filename().string());
        return names;
    }

    /// A fixture copied into the temporary folder under another name.
    std::string copyas(const std::string& fixture, const std::string& name) const {
        std::filesystem::copy_file(data(fixture), tmp(name));
        return tmp(name);
    }

    /// A file of the text given in the temporary folder.
    std::string copytext(const std::string& text, const std::string& name) const {
        testsupport::writebytes(tmp(name), text);
        return tmp(name);
    }

    clitest::runresult run(const std::vector<std::string>& args,
                           clitest::runoptions opts = {}) const {
        opts.workdir = dir.path();
        return clitest::runcli(args, opts);
    }

    /// Runs "convert" and returns the JSON it printed, expecting success.
    nlohmann::json convertjson(std::vector<std::string> args) const {
        args.insert(args.begin(), "convert");
        clitest::runresult r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return nlohmann::json::parse(r.out, nullptr, false);
    }

    /// Runs "convert" writing one output file and returns its bytes.
    std::string convertfile(std::vector<std::string> args, const std::string& name) const {
        args.insert(args.begin(), "convert");
        args.push_back("-o");
        args.push_back(tmp(name));
        clitest::runresult r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return clitest::slurp(tmp(name));
    }
};

/// The cue list of a JSON result as (number, in, out, character, line1, line2) rows.
inline std::vector<std::vector<std::string>> cuerows(const nlohmann::json& j) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& c : j.at("cues"))
        rows.push_back({c.at("number"), c.at("in"), c.at("out"), c.at("character"), c.at("line1"),
                        c.at("line2")});
    return rows;
}
