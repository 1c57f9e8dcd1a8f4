#!/usr/bin/python3
# Reads an ESRI ASCII grid with GDAL (its AAIGrid driver, as the checker in
# shared/interop does) and prints the median of five reads in milliseconds,
# file opening and all values included, and the number of cells read.
# Usage: /usr/bin/python3 dem_peer.py FILE
import statistics
import sys
import time

from osgeo import gdal

gdal.UseExceptions()
times = []
for _ in range(5):
    start = time.perf_counter()
    dataset = gdal.OpenEx(sys.argv[1], gdal.OF_RASTER, allowed_drivers=["AAIGrid"])
    values = dataset.GetRasterBand(1).ReadAsArray()
    elapsed = (time.perf_counter() - start) * 1000.0
    dataset = None
    times.append(elapsed)
print(f"{statistics.median(times)} {values.size}")
