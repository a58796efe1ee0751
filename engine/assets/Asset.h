#pragma once
// Asset: base of data assets (tuning tables, catalogues, step lists, templates). Assets are
// read from JSON documents in the assets folder through the type registry and shared by
// everyone who loads the same key. Code never writes them back.

#include <string>

#include "engine/scene/Object.h"

namespace engine {

class Asset : public Object {
public:
    // The key it was loaded under ("" for assets made in code).
    const std::string& Key() const { return _key; }

protected:
    Asset() = default;

    // Runs once after the asset's fields were read and its references resolved.
    virtual void OnLoaded() {}

private:
    friend class Assets;
    std::string _key;
};

}  // namespace engine
