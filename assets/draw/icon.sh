# shellcheck shell=bash
# The icon: 128 x 128 with alpha, a big black 猜 on a yellow tile with a black frame and a row of
# small black squares along the bottom. The tile's rounded corners are transparent.

# The tile drawn at SCALE times 128 pixels, into any format convert writes (OPTIONS before OUT).
drawtile() {
    local scale=$1 out=$2
    shift 2
    local squares=() x
    for x in 21 35 49 63 77 91; do
        squares+=(-draw "rectangle $((x * scale)),$((107 * scale)) $(((x + 9) * scale)),$((116 * scale))")
    done
    convert -size $((128 * scale))x$((128 * scale)) xc:none \
        -fill '#ffd21f' -stroke black -strokewidth $((6 * scale)) \
        -draw "roundrectangle $((3 * scale)),$((3 * scale)) $((124 * scale)),$((124 * scale)) $((14 * scale)),$((14 * scale))" \
        -stroke none -fill black "${squares[@]}" \
        -font "$font" -pointsize $((80 * scale)) -stroke black -strokewidth $((3 * scale)) \
        -gravity north -annotate +0+$((6 * scale)) '猜' \
        "$@" "$out"
}

drawicon() {
    drawtile 1 "$1" -define icon:auto-resize=128
}

# The same tile at every size a Linux desktop's hicolor theme asks for, each made down from one
# drawn at 256, as vantrel-SIZE.png in the folder given.
drawdesktopicons() {
    local folder=$1 size
    mkdir -p "$folder"
    drawtile 2 "$folder/vantrel-256.png" -strip -define png:exclude-chunks=date,time
    for size in 16 22 24 32 48 64 128; do
        convert "$folder/vantrel-256.png" -filter Lanczos -resize "${size}x${size}" -strip \
            -define png:exclude-chunks=date,time "$folder/vantrel-$size.png"
    done
}
