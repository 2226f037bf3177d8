// A test with its own temporary folder and short ways to run the converter,
// read its output and find the fixtures.
#pragma once

#include "cli/runcli.hpp"
#include "support/tempdir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

class clitestbase : public ::testing::Test {
protected:
    testsupport::tempdir dir;

    std::string data(const std::string& name) const { return testsupport::datafile("cli/" + name); }
    std::string tmp(const std::string& name) const { return dir.path() + "/" + name; }

    /// A fixture copied into the temporary folder under another name.
    std::string copyas(const std::string& fixture, const std::string& name) const {
        std::filesystem::copy_file(data(fixture), tmp(name));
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
