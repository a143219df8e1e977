#pragma once
// The five category lists (genres, owners, storage locations, languages,
// media). Films refer to entries by slot number, so a slot never moves while
// its entry exists. Each list is one process-wide object, loaded from its
// "%d;%s" text file in the data folder on first use.
#include <array>
#include <functional>
#include <string>
#include <vector>

class CGruppen {
public:
    static constexpr int kSlots = 200;

    CGruppen(std::string fileName, int capacity);
    virtual ~CGruppen() = default;

    // Contents used when the list's file does not exist yet.
    virtual void FillDefaults() {}

    // Reads the file; a missing file gives the defaults (not written). False
    // when the file exists but cannot be read: every slot then stays free.
    bool LoadList();
    // Rewrites the whole file (capacity lines); false when it cannot be written.
    bool SaveList() const;

    // One change of the list by this process, while other instances may
    // change it too: under the lists' lock the file is read again, `change`
    // is applied to what it holds now (giving false when there is nothing to
    // write) and the result is written atomically. This object then holds the
    // merged list. When the lock, the read or the write fails, the change is
    // applied to this object only and false is returned.
    bool Update(const std::function<bool(CGruppen&)>& change);

    // The file image in memory, so that parsing and writing can be driven
    // without the disk.
    void LoadFromBytes(const std::string& bytes);
    std::string ToBytes() const;

    const std::string& GetEntryName(int slot) const;  // empty outside 0-199
    int GetEntrySymbol(int slot) const;               // -1 outside 0-199
    void SetEntryName(int slot, const std::string& name);
    void SetEntrySymbol(int slot, int symbol);
    bool IsFree(int slot) const { return GetEntryName(slot).empty(); }
    int FindFreeSlot() const;  // lowest free slot below capacity, or -1
    int GetCapacity() const { return capacity_; }
    const std::string& FileName() const { return fileName_; }

    // The entry editor: the UI supplies one; it gets the slot's current symbol
    // (-1 = none) and name and returns false on Cancel.
    class EntryEditor {
    public:
        virtual ~EntryEditor() = default;
        virtual bool Edit(int& symbol, std::string& name) = 0;
    };
    // On OK stores symbol and name (the caller saves).
    bool EditEntry(int slot, EntryEditor& editor);
    // Stores symbol and name in the slot (ignored outside 0-199).
    void SetEntry(int slot, int symbol, const std::string& name);

protected:
    void SetDefault(int slot, const char* utf8Name, int symbol);
    void ClearSlots();

private:
    std::string fileName_;
    int capacity_;
    std::array<int, kSlots> symbols_;
    std::array<std::string, kSlots> names_;
};

class CGenre : public CGruppen {
public:
    CGenre();
    void FillDefaults() override;
};
class CBesitzer : public CGruppen {
public:
    CBesitzer();
    void FillDefaults() override;
};
class CLagerort : public CGruppen {
public:
    CLagerort();
    void FillDefaults() override;
};
class CSprachen : public CGruppen {
public:
    CSprachen();
    void FillDefaults() override;
};
class CMedium : public CGruppen {
public:
    CMedium();
    void FillDefaults() override;
    // The slot of the Blu-ray medium, found or created once and remembered in
    // the setting "BluRay"; 0 when the list is full and has none.
    int FindBluRaySlot();
};

// The process-wide lists, each loaded on first use.
CGruppen& GenreList();
CGruppen& OwnerList();
CGruppen& LocationList();
CGruppen& LanguageList();
CMedium& MediumList();
// Forgets the loaded lists, so that the next access reads the files again
// (used after a restore replaced the data folder, and by tests).
void ResetCategoryLists();

// Title string id of each list (130, 152, 153, 146, 156).
enum class CategoryKind { Genre, Owner, Location, Language, Medium };
CGruppen& CategoryList(CategoryKind kind);
int CategoryTitleId(CategoryKind kind);

// What a selection control lists: one item per entry in slot order, with
// its name, symbol and slot (callers keep the slot as the item's data, never
// its position). With includeFree every slot up to the capacity appears.
struct CategoryItem {
    std::string name;
    int symbol;
    int slot;
};
std::vector<CategoryItem> CategoryItems(const CGruppen& list, bool includeFree = false);

// The list editors' flows, each one Update of the list. Adding: "Rubrik voll"
// (149) when no slot is free, else the editor on the lowest free slot and a
// save; when another instance took that slot meanwhile, the entry goes into
// the next free one (or "Rubrik voll"). Gives the slot or -1.
int AddCategoryEntry(CGruppen& list, CGruppen::EntryEditor& editor);
// Changing: the editor on the slot, then a save; false on Cancel.
bool ChangeCategoryEntry(CGruppen& list, int slot, CGruppen::EntryEditor& editor);
// Deleting: asks with 150; on OK frees the slot (the symbol stays) and saves.
bool DeleteCategoryEntry(CGruppen& list, int slot);
