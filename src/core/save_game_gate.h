#pragma once
// What boot asks of the save game before it leaves the "Boot" scene.
namespace Vantoro::Core {

class SaveGameGate {
public:
    static bool IsReady();
    // No save existed at this start (a new one was created).
    static bool IsFirstSession();
    // An older save form was found and converted.
    static bool IsLegacySaveActive();
};

}  // namespace Vantoro::Core
