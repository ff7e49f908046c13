// quillet/embedded/Table.h: the type of the tables that quillet_add_literals writes for a call
// with TABLE, its files by their path, each with its text: iterated as (path, text) pairs, or
// looked up by path, at compile time too.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillet::embedded {

// The text a declaration holds: an array without its terminator, or a view as it is.
template <class Char, std::size_t N>
constexpr std::basic_string_view<Char> TextOf(const Char (&array)[N])
{
    return {array, N - 1};
}
template <class Char>
constexpr std::basic_string_view<Char> TextOf(std::basic_string_view<Char> view)
{
    return view;
}

template <class Text>
struct File {
    std::string_view path; // under the table's base folder, with / between its parts
    Text text;
};

// The files sorted by path, as the bytes of their paths compare.
template <class Text, std::size_t N>
struct Table {
    File<Text> files[N];

    constexpr const File<Text>* begin() const { return files; }
    constexpr const File<Text>* end() const { return files + N; }
    static constexpr std::size_t size() { return N; }

    // The text of the file at `path`; nothing when the table has no such file.
    constexpr std::optional<Text> find(std::string_view path) const
    {
        std::size_t low = 0;
        std::size_t high = N;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (files[middle].path < path) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        if (low < N && files[low].path == path) {
            return files[low].text;
        }
        return std::nullopt;
    }
};

} // namespace quillet::embedded
