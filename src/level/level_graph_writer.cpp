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
        graph_.rootId = std::get<Reference>(root).id;
        return std::move(graph_);
    }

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
        return layouts_.emplace(std::string(name), std::move(created)).first->second;
    }

    Value AddClass(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values, bool nested = false) {
        return graph_.Add(ClassObject{std::move(layout), std::move(values), nested});
    }

    Value AddArray(MemberType element, std::vector<Value> elements) {
        ArrayObject array;
        array.lengths = {static_cast<std::int32_t>(elements.size())};
        array.element = std::move(element);
        array.elements = std::move(elements);
        return graph_.Add(std::move(array));
    }

    Value Enumeration(std::string_view name, std::int32_t value) {
        return AddClass(Layout(name, true, [&] { return Members{{Names::ENUM_VALUE, MemberType::Primitive(PrimitiveType::Int32)}}; }), {value}, true);
    }

    Value Vector(const std::optional<MyVector>& vector) {
        if (!vector) return Null{};
        const auto single = MemberType::Primitive(PrimitiveType::Single);
        return AddClass(Layout(Names::MY_VECTOR, true, [&] { return Members{{"x", single}, {"y", single}, {"z", single}}; }),
                        {vector->x, vector->y, vector->z});
    }

    Value Quaternion(const std::optional<MyQuaternion>& rotation) {
        if (!rotation) return Null{};
        const auto single = MemberType::Primitive(PrimitiveType::Single);
        return AddClass(Layout(Names::MY_QUATERNION, true, [&] { return Members{{"x", single}, {"y", single}, {"z", single}, {"w", single}}; }),
                        {rotation->x, rotation->y, rotation->z, rotation->w});
    }

    // A list whose elements were added one by one: its items array is as long as its capacity.
    Value List(std::string_view elementTypeName, MemberType itemsMember, MemberType itemElement, std::vector<Value> elements) {
        const auto count = static_cast<std::int32_t>(elements.size());
        elements.resize(LevelGraphWriter::ListCapacity(elements.size()), Null{});
        const auto int32 = MemberType::Primitive(PrimitiveType::Int32);
        auto layout = Layout(Names::ListOf(elementTypeName), false, [&] { return Members{{"_items", itemsMember}, {"_size", int32}, {"_version", int32}}; });
        Value items = AddArray(std::move(itemElement), std::move(elements));
        return AddClass(std::move(layout), {items, count, count});
    }

    static Value NameOf(const std::string& name, bool isNull) { return isNull ? Value(Null{}) : Value(name); }

    Value SettingsValueOf(const SettingsValue& value) {
        struct Visitor {
            GraphBuilder& builder;
            Value operator()(bool v) const { return v; }
            Value operator()(float v) const { return v; }
            Value operator()(std::int32_t v) const { return v; }
            Value operator()(const MyVector& v) const { return builder.Vector(v); }
            Value operator()(const std::vector<std::int32_t>& ids) const {
                return builder.AddArray(MemberType::Primitive(PrimitiveType::Int32), {ids.begin(), ids.end()});
            }
        };
        return std::visit(Visitor{*this}, value);
    }

    Value Settings(const std::optional<SettingsTable>& table) {
        if (!table) return Null{};
        const auto int32 = MemberType::Primitive(PrimitiveType::Int32);
        auto layout = Layout(Names::HASHTABLE, false,
                             [&] { return Members{{"LoadFactor", MemberType::Primitive(PrimitiveType::Single)},
                              {"Version", int32},
                              {"Comparer", MemberType::SystemClass(std::string(Names::COMPARER))},
                              {"HashCodeProvider", MemberType::SystemClass(std::string(Names::HASH_CODE_PROVIDER))},
                              {"HashSize", int32},
                              {"Keys", MemberType::Of(BinaryType::ObjectArray)},
                              {"Values", MemberType::Of(BinaryType::ObjectArray)}}; });
        std::vector<Value> keys;
        std::vector<Value> values;
        for (const auto& [key, value] : table->entries()) {
            keys.emplace_back(key);
            values.push_back(SettingsValueOf(value));
        }
        Value keyArray = AddArray(MemberType::Of(BinaryType::Object), std::move(keys));
        Value valueArray = AddArray(MemberType::Of(BinaryType::Object), std::move(values));
        return AddClass(std::move(layout), {HashtableGrowth::LOAD_FACTOR, table->version(), Null{}, Null{},
                                            table->hashSize(), keyArray, valueArray});
    }

    Value Object(const LevelObject& object) {
        auto layout = Layout(Names::LEVEL_OBJECT, true,
                             [&] { return Members{{"uid", MemberType::Primitive(PrimitiveType::Int32)},
                              {"name", MemberType::Of(BinaryType::String)},
                              {"pos", GameClass(Names::MY_VECTOR)},
                              {"rot", GameClass(Names::MY_QUATERNION)},
                              {"rotY", MemberType::Primitive(PrimitiveType::Single)},
                              {"gravity", MemberType::Primitive(PrimitiveType::Boolean)},
                              {"type", GameClass(Names::OBJECT_TYPE)},
                              {"layer", GameClass(Names::LEVEL_OBJECT_LAYER)},
                              {"data", MemberType::SystemClass(std::string(Names::HASHTABLE))}}; });
        return AddClass(std::move(layout),
                        {object.uid, NameOf(object.name, object.nullName), Vector(object.pos), Quaternion(object.rot), object.rotY, object.gravity,
                         Enumeration(Names::OBJECT_TYPE, static_cast<std::int32_t>(object.type)),
                         Enumeration(Names::LEVEL_OBJECT_LAYER, static_cast<std::int32_t>(object.layer)),
                         Settings(object.data)});
    }

    Value Level(const LevelClass& level) {
        const std::string objectType = GameType(Names::LEVEL_OBJECT);
        const std::string objectList = Names::ListOf(objectType);
        const std::string stringList = Names::ListOf(Names::SYSTEM_STRING);
        auto layout = Layout(Names::LEVEL_CLASS, true,
                             [&] { return Members{{"name", MemberType::Of(BinaryType::String)},
                              {"levelLocation", GameClass(Names::LEVEL_LOCATION)},
                              {"levelObjects", MemberType::SystemClass(objectList)},
                              {"data", MemberType::SystemClass(stringList)},
                              {"bikePos", GameClass(Names::MY_VECTOR)},
                              {"bikeRot", GameClass(Names::MY_QUATERNION)},
                              {"finishPos", GameClass(Names::MY_VECTOR)},
                              {"finishRot", GameClass(Names::MY_QUATERNION)},
                              {"finishHided", MemberType::Primitive(PrimitiveType::Boolean)},
                              {"editorCameraPos", GameClass(Names::MY_VECTOR)},
                              {"finish", GameClass(Names::LEVEL_OBJECT)}}; });
        std::vector<Value> objects;
        for (const auto& object : level.levelObjects) objects.push_back(Object(object));
        std::vector<Value> texts(level.data.begin(), level.data.end());
        return AddClass(std::move(layout),
                        {NameOf(level.name, level.nullName), Enumeration(Names::LEVEL_LOCATION, static_cast<std::int32_t>(level.levelLocation)),
                         List(objectType, GameClass(Names::LEVEL_OBJECT_ARRAY), GameClass(Names::LEVEL_OBJECT), std::move(objects)),
                         List(Names::SYSTEM_STRING, MemberType::Of(BinaryType::StringArray), MemberType::Of(BinaryType::String), std::move(texts)),
                         Vector(level.bikePos), Quaternion(level.bikeRot), Vector(level.finishPos), Quaternion(level.finishRot),
                         level.finishHided, Vector(level.editorCameraPos),
                         level.finish ? Object(*level.finish) : Value(Null{})});
    }

    Value PlayerFile(const PlayerRecord::LevelFile& file) {
        const auto text = MemberType::Of(BinaryType::String);
        const auto int32 = MemberType::Primitive(PrimitiveType::Int32);
        const auto single = MemberType::Primitive(PrimitiveType::Single);
        auto layout = Layout(Names::PLAYER_FILES, true,
                             [&] { return Members{{"level_name", text}, {"level_ID", text}, {"file_link", text}, {"votes_now", text},
                              {"id", int32}, {"created", text}, {"author_id", text}, {"filename", text},
                              {"vote", single}, {"vote_qty", int32}, {"filelink", text}, {"bestTime", single}}; });
        return AddClass(std::move(layout), {file.level_name, file.level_ID, file.file_link, file.votes_now, file.id,
                                            file.created, file.author_id, file.filename, file.vote, file.vote_qty,
                                            file.filelink, file.bestTime});
    }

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
    std::int32_t library_;
    std::map<std::string, std::shared_ptr<const ClassLayout>, std::less<>> layouts_;
};

}  // namespace

std::size_t LevelGraphWriter::ListCapacity(std::size_t count) {
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

std::int32_t LevelGraphWriter::HashtableSize(std::size_t count) { return HashtableGrowth::SizeFor(count); }

Graph LevelGraphWriter::Build(const LevelClass& level, std::string_view libraryName) {
    GraphBuilder builder(libraryName);
    Value root = builder.Level(level);
    return builder.Finish(root);
}

Graph LevelGraphWriter::Build(const PlayerRecord& player, std::string_view libraryName) {
    GraphBuilder builder(libraryName);
    Value root = builder.Player(player);
    return builder.Finish(root);
}

}  // namespace Vantoro::Level
