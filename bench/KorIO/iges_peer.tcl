# Reads the IGES file named by the environment variable KOR_IGES_FILE with Open CASCADE (igesread:
# read and transfer to shapes) and prints the median of three reads in
# milliseconds as "PEER_MS <ms>".
# Run as: KOR_IGES_FILE=FILE occt-draw -b -f iges_peer.tcl
pload MODELING DATAEXCHANGE
set f $env(KOR_IGES_FILE)
set times {}
for {set i 0} {$i < 3} {incr i} {
    set t0 [clock microseconds]
    igesread $f r *
    set ms [expr {([clock microseconds] - $t0) / 1000.0}]
    lappend times $ms
}
puts "PEER_MS [lindex [lsort -real $times] 1]"
