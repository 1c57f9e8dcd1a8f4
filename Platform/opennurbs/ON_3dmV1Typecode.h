#pragma once

// Chunk typecodes of version 1 archives: top-level records in any order, no
// tables, objects as legacy geometry chunks followed by their attribute chunks.
namespace ON_3dmV1Typecode {
// Legacy trimmed surfaces and curves: each record chunk holds its "stuff" chunk.
constexpr unsigned int legacy_shl = 0x00010003u;
constexpr unsigned int legacy_fac = 0x00010004u;
constexpr unsigned int legacy_bnd = 0x00010005u;
constexpr unsigned int legacy_trm = 0x00010006u;
constexpr unsigned int legacy_srf = 0x00010007u;
constexpr unsigned int legacy_crv = 0x00010008u;
constexpr unsigned int legacy_spl = 0x00010009u;
constexpr unsigned int stuff_bit = 0x00000100u;
constexpr unsigned int legacy_shlstuff = legacy_shl | stuff_bit;
constexpr unsigned int legacy_facstuff = legacy_fac | stuff_bit;
constexpr unsigned int legacy_bndstuff = legacy_bnd | stuff_bit;
constexpr unsigned int legacy_trmstuff = legacy_trm | stuff_bit;
constexpr unsigned int legacy_srfstuff = legacy_srf | stuff_bit;
constexpr unsigned int legacy_crvstuff = legacy_crv | stuff_bit;
constexpr unsigned int legacy_splstuff = legacy_spl | stuff_bit;

// Objects of the early toolkit.
constexpr unsigned int rhinoio_nurbs_curve = 0x00020008u;
constexpr unsigned int rhinoio_nurbs_surface = 0x00020009u;
constexpr unsigned int rhinoio_object_data = 0x0002FFFEu;
constexpr unsigned int rhinoio_object_end = 0x0002FFFFu;

constexpr unsigned int rh_point = 0x00100001u;
constexpr unsigned int mesh_object = 0x00100015u;
constexpr unsigned int compressed_mesh_geometry = 0x00100017u;

// Object attributes.
constexpr unsigned int object_uuid = 0x0002FFFDu; // 16-byte id and a 16-bit CRC
constexpr unsigned int name = 0x02000001u;
constexpr unsigned int layerref = 0xA0000001u;
constexpr unsigned int rgb = 0x80400001u;
constexpr unsigned int texturemap = 0x00400002u;
constexpr unsigned int bumpmap = 0x00400003u;
constexpr unsigned int transparency = 0x80400004u;
constexpr unsigned int rgbdisplay = 0x80400006u;
constexpr unsigned int render_material_id = 0x00400007u;
constexpr unsigned int disp_cplines = 0x80400022u;
constexpr unsigned int xdata = 0x40000001u;

// Layers: a layer chunk holds its name, colour and state.
constexpr unsigned int layer = 0x00400010u;
constexpr unsigned int layername = 0x00400011u;
constexpr unsigned int layerstate = 0x80400033u;
constexpr unsigned int currentlayer = 0x80400025u;

// Properties and settings.
constexpr unsigned int notes = 0x0200000Fu;
constexpr unsigned int unit_and_tolerances = 0x02000010u;
constexpr unsigned int summary = 0x02000013u;
} // namespace ON_3dmV1Typecode
