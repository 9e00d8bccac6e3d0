/*
 * Checks that the icon folders under assets/icons and the rows of the shipped database agree.
 * Tables() collects the indices the rows use, one set per folder, and IconName turns an index into
 * a file name; both tests walk these pairs. The first compares the numbers with the files on disk.
 * The second draws the used icons through librsvg onto an in-memory cairo surface and counts the
 * pixels they touch.
 */
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <filesystem>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/game/content_data/ShippedContent.h"
#include "tests/support/Files.h"

namespace shipped_content {
namespace {

namespace fs = std::filesystem;

// The set drops repeats, since several rows may share an icon, and keeps the indices sorted, so
// the last element is the highest one in use.
struct IconTable {
    const char* folder;
    std::set<int> used;
};

std::vector<IconTable> Tables() {
    const auto& c = Shipped();
    IconTable activities{"activities", {}}, large{"events_large", {}}, small{"events_small", {}}, jobs{"jobs", {}};
    for (const auto& a : c.activities) activities.used.insert(a.IconIndex);
    for (const auto& e : c.events) {
        large.used.insert(e.LargeIconIndex);
        // An index of -1 is allowed for the small icon and names no file. Inserting it would make
        // IconName look for "0-1.svg".
        if (e.SmallIconIndex >= 0) small.used.insert(e.SmallIconIndex);
    }
    for (const auto& j : c.jobs) jobs.used.insert(j.IconIndex);
    return {activities, large, small, jobs};
}

// Pads to two digits: 7 gives "07.svg" and 12 gives "12.svg".
std::string IconName(int index) {
    std::ostringstream s;
    s << (index < 10 ? "0" : "") << index << ".svg";
    return s.str();
}

// The game's icon tables are plain arrays filled from these folders in number order: a gap
// would shift every later icon, and an index past the end shows icon 0 instead of its own.
TEST(ContentDataIcons, EachFolderHoldsExactlyTheIndicesInUse) {
    for (const auto& table : Tables()) {
        SCOPED_TRACE(table.folder);
        ASSERT_FALSE(table.used.empty());
        // With {0, 1, 3} in use the count is 4, so the loop also visits 2 and reports it as used
        // by no row.
        const int count = *table.used.rbegin() + 1;
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(fs::exists(SourcePath(std::string("assets/icons/") + table.folder + "/" + IconName(i))))
                << IconName(i) << " is missing";
            EXPECT_TRUE(table.used.count(i)) << IconName(i) << " is used by no row";
        }
        int files = 0;
        for (const auto& f : fs::directory_iterator(SourcePath(std::string("assets/icons/") + table.folder)))
            files += f.path().extension() == ".svg";
        // The loop has already checked that the files 0 to count - 1 exist, so a higher total here
        // means an extra .svg.
        EXPECT_EQ(files, count) << "stray files beyond the last index";
    }
}

// Each icon must draw on its own (no external files, no fonts that differ between machines)
// and fill a good part of its 64 x 64 square so it reads at small sizes.
TEST(ContentDataIcons, EveryIconIsASmallSelfContainedPicture) {
    for (const auto& table : Tables()) {
        for (int index : table.used) {
            const std::string path = SourcePath(std::string("assets/icons/") + table.folder + "/" + IconName(index));
            SCOPED_TRACE(path);
            const auto read = hwtest::TryReadFile(path);
            ASSERT_TRUE(read);
            const std::string& svg = *read;
            EXPECT_LE(svg.size(), 4096u);
            EXPECT_NE(svg.find("viewBox=\"0 0 64 64\""), std::string::npos);
            for (const char* banned : {"href", "<image", "<text", "url("})
                EXPECT_EQ(svg.find(banned), std::string::npos) << "uses " << banned;

            GError* error = nullptr;
            RsvgHandle* handle =
                rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
            ASSERT_NE(handle, nullptr) << (error ? error->message : "unreadable");
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
            cairo_t* cr = cairo_create(surface);
            RsvgRectangle viewport{0, 0, 64, 64};
            const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
            // Cairo may still hold pending drawing; it must be flushed before the pixels are read
            // directly.
            cairo_surface_flush(surface);
            int covered = 0;
            const unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            // Rows are stepped by the stride because cairo may pad them.
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) covered += data[y * stride + x * 4 + 3] > 0;  // alpha of BGRA
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            g_object_unref(handle);
            EXPECT_TRUE(drawn) << (error ? error->message : "");
            if (error) g_error_free(error);
            // More than 2048 of the 4096 pixels must have some alpha; a faint pixel counts as much
            // as a solid one.
            EXPECT_GT(covered, 64 * 64 / 2) << "draws too little to read";
        }
    }
}

}  // namespace
}  // namespace shipped_content
