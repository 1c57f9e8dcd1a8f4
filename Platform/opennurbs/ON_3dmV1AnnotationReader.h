#pragma once

class ON_Annotation;
class ON_BinaryArchive;

// Reads the annotation records of version 1 archives into the version 2
// annotation classes: text blocks, leaders, and linear, angular and radial
// dimensions, each in its plane with its points in plane coordinates.
class ON_3dmV1AnnotationReader
{
  public:
    // Annotation record typecodes: text block, leader, linear, angular and radial dimension.
    static bool IsAnnotation(unsigned int typecode);
    // The body of an annotation record before its attributes; null for an
    // unknown record version, a text block without text, a leader of fewer
    // than two points or damaged data.
    static ON_Annotation* Read(ON_BinaryArchive& archive, unsigned int typecode);
};
