/*
 * Builds the object graph of a player record from the inside out: arrays, lists and nested class
 * objects are added to one Graph first, and the Values that come back become members of the object
 * holding them. A class is described once and its layout is shared by its objects. Member lists
 * and value lists are matched by position alone, so the two must change together. Build uses a
 * fresh GraphBuilder per call, and Finish comes last because it gives the graph away.
 */
#include "level/level_graph_writer.h"

#include <map>
#include <memory>
#include <string>

#include "level/hashtable_growth.h"
#include "level/stored_type_names.h"

namespace Vantoro::Level {

using namespace Nrbf;
using Names = StoredTypeNames;

namespace {

// Hands out one shared class description per class, so that every later object of a class is
// written as a reference to the first one's description.
class GraphBuilder {
public:
    explicit GraphBuilder(std::string_view libraryName)
        : libraryIdentity_(Names::LibraryIdentity(libraryName)), library_(graph_.AddLibrary(libraryIdentity_)) {}

    Graph Finish(Value root) {
        // The root must hold a Reference; std::get throws for any other kind of value.
        graph_.rootId = std::get<Reference>(root).id;
        // Moved because returning a data member plainly would copy it; the builder has no usable
        // graph afterwards.
        return std::move(graph_);
    }

    // The name with its library appended, as "name, identity", which is how a list's type argument
    // is spelled; GameClass keeps the bare name and points to the library by id.
    std::string GameType(std::string_view name) const { return std::string(name) + ", " + libraryIdentity_; }
    MemberType GameClass(std::string_view name) const { return MemberType::Class(std::string(name), library_); }

    using Members = std::vector<std::pair<std::string_view, MemberType>>;

    // The class's one description; `members` is asked for only the first time, so writing an
    // object of a known class builds no member list.
    template <typename MembersOf>
    const std::shared_ptr<const ClassLayout>& Layout(std::string_view name, bool game, MembersOf&& members) {
        auto found = layouts_.find(name);
        if (found != layouts_.end()) return found->second;
        auto created = std::make_shared<ClassLayout>();
        created->name = name;
        created->libraryId = game ? library_ : 0;
        for (auto& [memberName, type] : members()) {
            created->memberNames.emplace_back(memberName);
            created->memberTypes.push_back(std::move(type));
        }
        // The reference handed back stays good while more classes are added, since std::map does
        // not move its nodes.
        return layouts_.emplace(std::string(name), std::move(created)).first->second;
    }

    Value AddClass(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values, bool nested = false) {
        return graph_.Add(ClassObject{std::move(layout), std::move(values), nested});
    }

    Value AddArray(MemberType element, std::vector<Value> elements) {
        ArrayObject array;
        // Taken before the elements are moved away below, or the stored length could come out as
        // 0.
        array.lengths = {static_cast<std::int32_t>(elements.size())};
        array.element = std::move(element);
        array.elements = std::move(elements);
        return graph_.Add(std::move(array));
    }

    // A list whose elements were added one by one: its items array is as long as its capacity.
    Value List(std::string_view elementTypeName, MemberType itemsMember, MemberType itemElement, std::vector<Value> elements) {
        // Counted before the padding: three elements give an items array of four slots, the last
        // one Null, with `_size` and `_version` both 3.
        const auto count = static_cast<std::int32_t>(elements.size());
        elements.resize(LevelGraphWriter::ListCapacity(elements.size()), Null{});
        const auto int32 = MemberType::Primitive(PrimitiveType::Int32);
        auto layout = Layout(Names::ListOf(elementTypeName), false, [&] { return Members{{"_items", itemsMember}, {"_size", int32}, {"_version", int32}}; });
        Value items = AddArray(std::move(itemElement), std::move(elements));
        return AddClass(std::move(layout), {items, count, count});
    }

    Value PlayerFile(const PlayerRecord::LevelFile& file) {
        const auto text = MemberType::Of(BinaryType::String);
        const auto int32 = MemberType::Primitive(PrimitiveType::Int32);
        const auto single = MemberType::Primitive(PrimitiveType::Single);
        auto layout = Layout(Names::PLAYER_FILES, true,
                             [&] { return Members{{"level_name", text}, {"level_ID", text}, {"file_link", text}, {"votes_now", text},
                              {"id", int32}, {"created", text}, {"author_id", text}, {"filename", text},
                              {"vote", single}, {"vote_qty", int32}, {"filelink", text}, {"bestTime", single}}; });
        // These values pair with the twelve members above by position; two swapped texts would not
        // be noticed here.
        return AddClass(std::move(layout), {file.level_name, file.level_ID, file.file_link, file.votes_now, file.id,
                                            file.created, file.author_id, file.filename, file.vote, file.vote_qty,
                                            file.filelink, file.bestTime});
    }

    // A file present in both of the player's vectors becomes two objects, since earlier files are
    // not looked up.
    std::vector<Value> PlayerFiles(const std::vector<PlayerRecord::LevelFile>& files) {
        std::vector<Value> values;
        for (const auto& file : files) values.push_back(PlayerFile(file));
        return values;
    }

    Value Player(const PlayerRecord& player) {
        const auto text = MemberType::Of(BinaryType::String);
        const auto int32 = MemberType::Primitive(PrimitiveType::Int32);
        const std::string fileType = GameType(Names::PLAYER_FILES);
        auto layout = Layout(Names::PLAYER, true,
                             [&] { return Members{{"reserved", int32}, {"uid", int32}, {"pass", text}, {"u", int32}, {"tkn", text},
                              {"sid", text}, {"pages", int32}, {"page", int32}, {"limit", int32}, {"count", int32},
                              {"files", GameClass(Names::PLAYER_FILES_ARRAY)},
                              {"loadedUserLevels", MemberType::SystemClass(Names::ListOf(fileType))},
                              {"session", GameClass(Names::PLAYER_SESSION)}}; });
        // `files` is a plain array of exactly its length, while `loadedUserLevels` goes through
        // List and gets spare slots: five entries make 5 slots here and 8 there.
        Value files = AddArray(GameClass(Names::PLAYER_FILES), PlayerFiles(player.files));
        Value loaded = List(fileType, GameClass(Names::PLAYER_FILES_ARRAY), GameClass(Names::PLAYER_FILES),
                            PlayerFiles(player.loadedUserLevels));
        Value session = AddClass(Layout(Names::PLAYER_SESSION, true, [&] { return Members{{"key", text}}; }), {player.session.key});
        return AddClass(std::move(layout), {player.reserved, player.uid, player.pass, player.u, player.tkn, player.sid,
                                            player.pages, player.page, player.limit, player.count, files, loaded, session});
    }

private:
    Graph graph_;
    std::string libraryIdentity_;
    // Must stay declared after the graph and the identity: members are initialised in declaration
    // order, and AddLibrary needs both.
    std::int32_t library_;
    // std::less<> lets Layout search by string_view without building a string first.
    std::map<std::string, std::shared_ptr<const ClassLayout>, std::less<>> layouts_;
};

}  // namespace

std::size_t LevelGraphWriter::ListCapacity(std::size_t count) {
    if (count == 0) return 0;
    // Five elements go from 4 to 8 and stop there; exactly four stay at 4.
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

std::int32_t LevelGraphWriter::HashtableSize(std::size_t count) { return HashtableGrowth::SizeFor(count); }

Graph LevelGraphWriter::Build(const PlayerRecord& player, std::string_view libraryName) {
    GraphBuilder builder(libraryName);
    Value root = builder.Player(player);
    return builder.Finish(root);
}

}  // namespace Vantoro::Level
