/*
 * Checks a table of two assets, by lookups at compile time and by address and bytes at run time.
 */
#include <cstdio>
#include <string>

#include "quillet/embedded/assets/files.h"

#include "Embedded.h"

// Looked up when compiled: by path, a path it lacks, and in order.
static_assert(assets::files.size() == 2);
// The expected start is 17 characters long, hence the length given to substr.
static_assert(assets::files.find("shaders/blur.glsl")->substr(0, 17) == "#version 330 core");
// A path must match whole: neither a missing extension nor a trailing slash is forgiven.
static_assert(!assets::files.find("shaders/blur"));
static_assert(!assets::files.find("ui/page.html/"));
static_assert(assets::files.begin()->path == "shaders/blur.glsl");

bool CheckTable()
{
    bool good = assets::files.find("ui/page.html")->data() == assets::ui_page_html;
    for (const auto& [path, text] : assets::files) {
        good = HoldsFile(text, ("assets/" + std::string(path)).c_str()) && good;
    }
    return good;
}
