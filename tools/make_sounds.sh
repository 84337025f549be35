#!/usr/bin/env bash
# Makes the app's sounds with sox: mono, 22050 Hz, 16-bit WAV, into assets/sounds/.
# The WAV files are committed, so the build never needs sox; rerun this after changing a sound.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v sox >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq sox >/dev/null
fi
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

# The effects of the actions the click does not cover: short, soft, and quieter than the music
# (peaks of -15 to -18 dBFS against the music's -9), so they never startle.
# A stroke begins: a brief airy swish.
gen "$out/stroke.wav" synth 0.12 pinknoise bandpass 1400 0.8q fade q 0.02 0.12 0.08 lowpass 4000 gain -n -18
# A sticker is stamped: a round low "boop" falling in pitch.
gen "$out/stamp.wav" synth 0.11 sine 420-190 fade h 0.005 0.11 0.08 lowpass 2500 gain -n -15
# The bucket fills: a rising "bloop", like a drop landing in water.
gen "$out/fill.wav" synth 0.18 sine 280-760 fade q 0.01 0.18 0.1 lowpass 3000 gain -n -15
# The canvas is cleared: a soft whoosh that swells and fades.
gen "$out/clear.wav" synth 0.32 brownnoise lowpass 1800 fade q 0.12 0.32 0.18 gain -n -16
# A picture list moves on: a short light slide up.
gen "$out/list_move.wav" synth 0.07 sine 520-780 fade h 0.005 0.07 0.05 lowpass 3000 gain -n -16
# A button that cannot act: a soft, low two-note "uh-uh", falling, never a buzzer.
gen "$work/no1.wav" synth 0.08 sine 330 fade h 0.01 0.08 0.05
gen "$work/no2.wav" synth 0.1 sine 262 fade h 0.01 0.1 0.07 pad 0.1
sox "${fmt[@]}" -m "$work/no1.wav" "$work/no2.wav" "$out/no.wav" lowpass 2000 gain -n -17
# Something did not work (the picture was not saved): a slow falling "wah-wah", longer than the no.
gen "$out/oops.wav" synth 0.42 sine 440-220 tremolo 6 60 fade h 0.02 0.42 0.15 lowpass 2500 gain -n -15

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

for f in click camera stroke stamp fill clear list_move no oops music; do
  printf '%-9s %5.2f s  %s\n' "$f" "$(soxi -D "$out/$f.wav")" "$(soxi -t "$out/$f.wav") $(soxi -r "$out/$f.wav") Hz"
done
