#!/usr/bin/env bash
# Makes the app's sounds with sox: mono, 22050 Hz, 16-bit WAV, into assets/sounds/.
# The WAV files are committed, so the build never needs sox; rerun this after changing a sound.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/assets/sounds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# -R: repeatable noise, so rerunning gives the same files.
fmt=(-R -r 22050 -c 1 -b 16 -e signed-integer)
gen() { sox "${fmt[@]}" -n "$@"; }
calc() { awk "BEGIN { print $1 }"; }

# Soft click: a short rising sine "pop" with a rounded decay; nothing sharp for small ears.
gen "$out/click.wav" synth 0.07 sine 650-1300 fade h 0.004 0.07 0.06 lowpass 3000 gain -n -6

# Camera shutter: two muffled noise bursts ("click-clack") 90 ms apart.
gen "$work/open.wav" synth 0.035 whitenoise bandpass 2500 1.2q fade q 0.002 0.035 0.03
gen "$work/close.wav" synth 0.05 whitenoise bandpass 1600 1.2q fade q 0.002 0.05 0.045 pad 0.09
sox "${fmt[@]}" -m "$work/open.wav" "$work/close.wav" "$out/camera.wav" lowpass 6000 gain -n -5

# Background music: a slow music-box tune on the C major pentatonic scale over soft bass notes,
# 8 s, quiet so the effects stand out. The last bar rests, so the loop joins itself smoothly.
length=8
declare -A freq=([G4]=392.00 [A4]=440.00 [C5]=523.25 [D5]=587.33 [E5]=659.25 [G5]=783.99 [A5]=880.00
                 [A2]=110.00 [C3]=130.81 [F2]=87.31 [G2]=98.00)
melody=(E5 G5 A5 G5  E5 D5 C5 -  D5 E5 G5 E5  D5 C5 - -)
step=$(calc "$length / ${#melody[@]}")
last=$(( ${#melody[@]} - 3 ))
gen "$work/silence.wav" trim 0 "$length"
parts=("$work/silence.wav")
for i in "${!melody[@]}"; do
  note=${melody[$i]}
  [ "$note" = "-" ] && continue
  start=$(calc "$i * $step")
  ring=$([ "$i" -eq "$last" ] && calc "$length - $start - 0.4" || echo 0.9)
  gen "$work/m$i.wav" synth "$ring" sine "${freq[$note]}" fade l 0.01 "$ring" "$(calc "$ring - 0.02")" \
    gain -4 pad "$start"
  parts+=("$work/m$i.wav")
done
bass=(C3 A2 F2 G2)
for i in "${!bass[@]}"; do
  gen "$work/b$i.wav" synth 1.9 sine "${freq[${bass[$i]}]}" fade h 0.3 1.9 0.8 gain -10 pad "$(calc "$i * 2")"
  parts+=("$work/b$i.wav")
done
sox "${fmt[@]}" -m "${parts[@]}" "$work/mix.wav"
sox "$work/mix.wav" "${fmt[@]}" "$out/music.wav" reverb 25 50 40 \
  fade 0 "$length" 0.3 gain -n -9

for f in click camera music; do
  printf '%-7s %5.2f s  %s\n' "$f" "$(soxi -D "$out/$f.wav")" "$(soxi -t "$out/$f.wav") $(soxi -r "$out/$f.wav") Hz"
done
