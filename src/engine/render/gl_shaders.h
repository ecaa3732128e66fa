#pragma once
// The GLSL programs of the OpenGL backend and how they are built. They are written for a software
// rasterizer as much as for a GPU: everything that is constant over a face (the flat lighting, the
// sky's gradient) is worked out per vertex, so the common fragment shaders only pass a colour on.
namespace Vantoro::Engine {

struct GlShaders {
    // Lit or unlit meshes; the colour, light and wind are applied per vertex.
    static const char* const MESH_VERTEX;
    static const char* const MESH_FRAGMENT;
    // Meshes that dissolve: the same colour, with the noise discard that needs the world position.
    static const char* const DISSOLVE_FRAGMENT;
    // Horizontal bands over the whole view at the far plane, coloured per vertex.
    static const char* const SKY_VERTEX;
    static const char* const SKY_FRAGMENT;
    static const int SKY_BANDS;
    // Interface quads: flat colour, or colour times a texture.
    static const char* const UI_VERTEX;
    static const char* const UI_FLAT_FRAGMENT;
    static const char* const UI_TEXTURED_FRAGMENT;

    // The linked program, or 0 with the compiler's or linker's log written out.
    static unsigned Link(const char* vertex, const char* fragment);
};

}  // namespace Vantoro::Engine
