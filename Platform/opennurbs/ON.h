/*
 * Declares shared enumerations inside a class, so each is spelled ON::name; the class holds no
 * data or functions. Every enumerator has an explicit value. ONX_Model compares the Mode() of
 * object attributes with ON::idef_object when it audits instance definitions.
 */
#pragma once

// Enumerations the toolkit shares between its classes and its files.
class ON
{
  public:
    // Each type is its own bit, so types combine into a filter mask with |, and any_object sets
    // all 32 bits. The unsigned int base keeps 0xFFFFFFFF in range.
    enum object_type : unsigned int {
        unknown_object_type = 0,
        point_object = 1,
        pointset_object = 2,
        curve_object = 4,
        surface_object = 8,
        brep_object = 0x10,
        mesh_object = 0x20,
        layer_object = 0x40,
        material_object = 0x80,
        light_object = 0x100,
        annotation_object = 0x200,
        userdata_object = 0x400,
        instance_definition = 0x800,
        instance_reference = 0x1000,
        text_dot = 0x2000,
        grip_object = 0x4000,
        detail_object = 0x8000,
        hatch_object = 0x10000,
        morph_control_object = 0x20000,
        loop_object = 0x80000,
        polysrf_filter = 0x200000,
        edge_filter = 0x400000,
        polyedge_filter = 0x800000,
        meshvertex_object = 0x01000000,
        meshedge_object = 0x02000000,
        meshface_object = 0x04000000,
        cage_object = 0x08000000,
        phantom_object = 0x10000000,
        clipplane_object = 0x20000000,
        any_object = 0xFFFFFFFF
    };

    // How an object is shown and whether it belongs to an instance definition.
    enum object_mode { normal_object = 0, hidden_object = 1, locked_object = 2, idef_object = 3 };

    // Where an object's colour, linetype, material, plot colour and plot
    // weight come from.
    enum object_color_source {
        // In every source enumeration below, layer is 0, object is 1 and parent is 3.
        color_from_layer = 0,
        color_from_object = 1,
        color_from_material = 2,
        color_from_parent = 3
    };
    // Linetype, material and plot weight have no value 2; only colour and plot colour have a third
    // source besides layer and object.
    enum object_linetype_source {
        linetype_from_layer = 0,
        linetype_from_object = 1,
        linetype_from_parent = 3
    };
    enum object_material_source {
        material_from_layer = 0,
        material_from_object = 1,
        material_from_parent = 3
    };
    enum plot_color_source {
        plot_color_from_layer = 0,
        plot_color_from_object = 1,
        plot_color_from_display = 2,
        plot_color_from_parent = 3
    };
    enum plot_weight_source {
        plot_weight_from_layer = 0,
        plot_weight_from_object = 1,
        plot_weight_from_parent = 3
    };

    // Kind of an annotation object.
    enum eAnnotationType {
        // dtNothing marks an annotation that has no kind.
        dtNothing = 0,
        dtDimLinear = 1,
        dtDimAligned = 2,
        dtDimAngular = 3,
        dtDimDiameter = 4,
        dtDimRadius = 5,
        dtLeader = 6,
        dtTextBlock = 7,
        dtDimOrdinate = 8
    };

    // How annotation text is placed.
    enum eTextDisplayMode {
        dtNormal = 0,
        dtHorizontal = 1,
        dtAboveLine = 2,
        dtInLine = 3,
        dtHorizontalToScreen = 4
    };

    // Units of lengths in a model or an instance definition.
    enum unit_system {
        // Values are not in order of size: custom_unit_system is 11 and angstroms is 12, so
        // comparing enumerators says nothing about which unit is longer.
        no_unit_system = 0,
        microns = 1,
        millimeters = 2,
        centimeters = 3,
        meters = 4,
        kilometers = 5,
        microinches = 6,
        mils = 7,
        inches = 8,
        feet = 9,
        miles = 10,
        custom_unit_system = 11,
        angstroms = 12,
        nanometers = 13,
        decimeters = 14,
        dekameters = 15,
        hectometers = 16,
        megameters = 17,
        gigameters = 18,
        yards = 19,
        printer_point = 20,
        printer_pica = 21,
        nautical_mile = 22,
        astronomical = 23,
        lightyears = 24,
        parsecs = 25
    };
};
