// Meshing of ACIS bodies with many faces: a body of k cylinders (three faces
// each) read from SAT text and meshed at FACETRES 0.5 and 10. The time per
// face and per triangle stays flat as k grows when the work is linear. No
// independent program meshes curved ACIS faces, so there is no peer.
#include <cstdio>
#include <string>

#include "AcisBodyReader.h"
#include "AcisFaceter.h"
#include "AcisRecords.h"
#include "ArxModelerBody.h"
#include "BenchClock.h"

namespace {

// k cylinders of radius 1 and height 2 in a row, each a lump of its own.
std::string Cylinders(int k)
{
    // Three header lines come first, then the body as record 0, whose lump pointer $1 is the first
    // cylinder's lump.
    std::string sat = "700 0 1 0\n@5 bench @5 bench @5 bench\n1 1e-06 1e-10\n";
    sat += "body $-1 -1 $-1 $1 $-1 $-1 #\n";
    // Each cylinder's records, 24 of them, from 1 + 24 i on.
    for (int i = 0; i < k; ++i) {
        // Each cylinder takes 24 records, so cylinder 0 uses records 1 to 24 and cylinder 1 uses
        // 25 to 48; r(offset) yields the pointer text to record b + offset.
        const int b = 1 + 24 * i;
        const auto r = [b](int offset) { return "$" + std::to_string(b + offset); };
        // Centres lie 3 apart along x, so cylinders of radius 1 leave a gap of 1 between them.
        const std::string x = std::to_string(3.0 * i);
        // Lumps chain through their next pointer to the following cylinder's lump; the last one
        // ends the chain with $-1.
        sat += "lump $-1 -1 $-1 " + (i + 1 < k ? r(24) : std::string("$-1")) + " " + r(1) + " $0 #\n";
        sat += "shell $-1 -1 $-1 $-1 $-1 " + r(2) + " $-1 " + r(0) + " #\n";
        // This is the side face on the cone surface r(16), bounded by two loops, r(5) and r(6).
        sat += "face $-1 -1 $-1 " + r(3) + " " + r(5) + " " + r(1) + " $-1 " + r(16) + " forward single #\n";
        // The bottom face on the plane r(17) at z = 0, then the top face on the plane r(18) at z =
        // 2.
        sat += "face $-1 -1 $-1 " + r(4) + " " + r(7) + " " + r(1) + " $-1 " + r(17) + " forward single #\n";
        sat += "face $-1 -1 $-1 $-1 " + r(8) + " " + r(1) + " $-1 " + r(18) + " forward single #\n";
        sat += "loop $-1 -1 $-1 " + r(6) + " " + r(9) + " " + r(2) + " #\n";
        sat += "loop $-1 -1 $-1 $-1 " + r(10) + " " + r(2) + " #\n";
        sat += "loop $-1 -1 $-1 $-1 " + r(11) + " " + r(3) + " #\n";
        sat += "loop $-1 -1 $-1 $-1 " + r(12) + " " + r(4) + " #\n";
        // Each loop has a single coedge that is its own next and previous; each circular edge
        // carries two coedges of opposite sense, one in the side face's loop and one in a cap's
        // loop, each naming the other as partner.
        sat += "coedge $-1 -1 $-1 " + r(9) + " " + r(9) + " " + r(11) + " " + r(13) + " forward " + r(5) +
               " $-1 #\n";
        sat += "coedge $-1 -1 $-1 " + r(10) + " " + r(10) + " " + r(12) + " " + r(14) + " reversed " + r(6) +
               " $-1 #\n";
        sat += "coedge $-1 -1 $-1 " + r(11) + " " + r(11) + " " + r(9) + " " + r(13) + " reversed " + r(7) +
               " $-1 #\n";
        sat += "coedge $-1 -1 $-1 " + r(12) + " " + r(12) + " " + r(10) + " " + r(14) + " forward " + r(8) +
               " $-1 #\n";
        // Each edge runs from parameter 0 to 2 pi on its ellipse curve and starts and ends at the
        // same vertex, so it closes a full circle.
        sat += "edge $-1 -1 $-1 " + r(15) + " 0 " + r(15) + " 6.2831853071795862 " + r(9) + " " + r(19) +
               " forward @7 unknown #\n";
        sat += "edge $-1 -1 $-1 " + r(21) + " 0 " + r(21) + " 6.2831853071795862 " + r(10) + " " + r(20) +
               " forward @7 unknown #\n";
        sat += "vertex $-1 -1 $-1 " + r(13) + " " + r(22) + " #\n";
        sat += "cone-surface $-1 -1 $-1 " + x + " 0 0 0 0 1 1 0 0 1 I I 0 1 1 forward I I I I #\n";
        sat += "plane-surface $-1 -1 $-1 " + x + " 0 0 0 0 -1 1 0 0 forward_v I I I I #\n";
        sat += "plane-surface $-1 -1 $-1 " + x + " 0 2 0 0 1 1 0 0 forward_v I I I I #\n";
        sat += "ellipse-curve $-1 -1 $-1 " + x + " 0 0 0 0 1 1 0 0 1 I I #\n";
        sat += "ellipse-curve $-1 -1 $-1 " + x + " 0 2 0 0 1 1 0 0 1 I I #\n";
        sat += "vertex $-1 -1 $-1 " + r(14) + " " + r(23) + " #\n";
        // The two vertex points lie at radius 1 from the axis, at z = 0 and z = 2, matching the
        // ellipse curves.
        sat += "point $-1 -1 $-1 " + std::to_string(3.0 * i + 1) + " 0 0 #\n";
        sat += "point $-1 -1 $-1 " + std::to_string(3.0 * i + 1) + " 0 2 #\n";
    }
    return sat + "End-of-ACIS-data\n";
}

} // namespace

int main()
{
    std::printf("%8s %8s %10s %12s %10s %12s %12s\n", "bodies", "faces", "FACETRES", "triangles", "ms",
                "us/face", "ns/triangle");
    // k = 100, 1000 and 10000 give 300, 3000 and 30000 faces.
    for (int k : {100, 1000, 10000}) {
        std::string error;
        // Parsing and body reading happen once per k, outside the timed lambda, so only faceting
        // is timed.
        const std::optional<AcisRecords> records = AcisRecords::fromSat(Cylinders(k), error);
        bench::Require(records.has_value(), "AcisFacetBench", error.c_str());
        const std::optional<AcisBody> body = AcisBodyReader::read(*records, error);
        bench::Require(body.has_value(), "AcisFacetBench", error.c_str());
        for (double res : {0.5, 10.0}) {
            std::size_t triangles = 0;
            const double ms = bench::MedianMs([&] {
                const auto meshes = AcisFaceter::facet(*body, ArxModelerBody::pointsPerCircle(res), error);
                bench::Require(meshes.has_value(), "AcisFacetBench", error.c_str());
                // MedianMs runs the lambda several times, so the count is reset each run instead
                // of adding up across runs.
                triangles = 0;
                for (const AcisFaceter::Mesh& mesh : *meshes)
                    triangles += mesh.triangles.size();
            });
            const int faces = 3 * k;
            // For example, 30 ms over 300 faces prints 1000 * 30 / 300 = 100 us per face.
            std::printf("%8d %8d %10.1f %12zu %10.2f %12.3f %12.1f\n", k, faces, res, triangles, ms,
                        1000.0 * ms / faces, 1e6 * ms / double(triangles));
        }
    }
    return 0;
}
