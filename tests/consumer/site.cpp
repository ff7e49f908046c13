/*
 * Checks two file tables: their sizes, order and lookups at compile time, then in CheckSite their
 * entries' addresses and bytes.
 */
#include <string>

#include "quillet/embedded/scripts/files.h"
#include "quillet/embedded/site/files.h"

#include "Embedded.h"

// Files of one name in different folders, and names past ASCII, in one table each.
static_assert(site::files.size() == 6);
static_assert(scripts::files.size() == 2);
static_assert(site::files.begin()->path == "docs/index.html");
static_assert(scripts::files.find("js/legacy/app.js"));
// The site table has this path and scripts does not, so a lookup stays within its own table.
static_assert(!scripts::files.find("index.html"));

bool CheckSite()
{
    // Equal addresses show that an entry views the named array itself, not a copy of its bytes.
    bool good = site::files.find("index.html")->data() == site::index_html &&
                site::files.find("docs/index.html")->data() == site::docs_index_html &&
                site::files.find("日本.txt")->data() == site::u65E5_u672C_txt &&
                site::files.find("中国.txt")->data() == site::u4E2D_u56FD_txt &&
                scripts::files.find("js/app.js")->data() == scripts::js_app_js;
    for (const auto& [path, text] : site::files) {
        good = HoldsFile(text, ("site/" + std::string(path)).c_str()) && good;
    }
    // These paths are relative to site/ as well: js/app.js is read from site/js/app.js.
    for (const auto& [path, text] : scripts::files) {
        good = HoldsFile(text, ("site/" + std::string(path)).c_str()) && good;
    }
    return good;
}
