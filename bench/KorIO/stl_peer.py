# Reads a binary STL file with numpy-stl several times and prints the time
# of each read in milliseconds; exits 2 when numpy-stl is not installed.
import sys
import time
import warnings

warnings.simplefilter("ignore")
try:
    from stl import mesh
except ImportError:
    sys.exit(2)

for _ in range(int(sys.argv[2])):
    start = time.perf_counter()
    mesh.Mesh.from_file(sys.argv[1])
    print((time.perf_counter() - start) * 1000)
