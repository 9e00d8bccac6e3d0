// A small content database written for each test into a private asset folder (found before the
// shipped one), with helpers to add rows and read the file back behind the game's back.
#pragma once
#include <filesystem>
#include <string>

#include "engine/storage/Paths.h"
#include "tests/support/game/GameFixture.h"

namespace content_test {

// The four tables of the shipped database, empty.
extern const char* const kSchema;

// Runs SQL on a database file; fails the test on an error.
void Exec(const std::filesystem::path& file, const std::string& sql);

// The first column of the first row of a query, as text ("" when there is no row).
std::string Scalar(const std::filesystem::path& file, const std::string& sql);

struct Activity {
    int id;
    std::string name;
    int type = 0, level = 1, priority = 0, eventId = 0, dependsOn = 0, completions = 0, active = 1, member = 0;
};

class ContentTest : public game_test::GameTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The packaged database with the schema and these rows.
    void CreatePackaged(const std::string& rows = "") { Exec(packaged, std::string(kSchema) + rows); }

    static std::string Insert(const Activity& a);
    static std::string InsertEvent(int id, const std::string& name, int timeBased, int activityId, int dependsOn,
                                   double minutes = 2.0);

    // The player's copy in the data folder.
    std::filesystem::path copy() const { return engine::Paths::DataDir() / "Orrindale.db"; }

    std::filesystem::path assets;
    std::filesystem::path packaged;
};

}  // namespace content_test
