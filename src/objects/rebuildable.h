#pragma once
// An object whose geometry follows its handles (a mover's end point, a platform's size handle):
// the settings call Rebuild after a stored handle position has been applied.
namespace Vantoro::Objects {

class IRebuildable {
public:
    virtual ~IRebuildable() = default;
    virtual void Rebuild() = 0;
};

}  // namespace Vantoro::Objects
