#pragma once
// One string table of one locale: a key ("Zero") gives an entry, which is one text,
// or the plural forms of a text in the language's form order (see PluralRule).
#include <map>
#include <string>
#include <vector>

namespace Engine {

struct StringTableEntry {
    std::vector<std::string> forms; // one text, or msgstr[0], msgstr[1], ...
    bool plural = false;
};

class StringTable {
  public:
    explicit StringTable(std::string name) : name_(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const { return name_; }
    // The entry of the key, or nullptr.
    [[nodiscard]] const StringTableEntry* Find(const std::string& key) const {
        const auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : &found->second;
    }
    void Add(std::string key, StringTableEntry entry) { entries_.insert_or_assign(std::move(key), std::move(entry)); }
    [[nodiscard]] const std::map<std::string, StringTableEntry>& Entries() const { return entries_; }

  private:
    std::string name_;
    std::map<std::string, StringTableEntry> entries_;
};

} // namespace Engine
