# Sourced by each CI lane: says at the lane's end, however it ends, how long the lane took.
#   . ci/lane-time.sh "<lane's name>"
lane_name=$1
lane_started=$SECONDS
lane_time() {
  local seconds=$((SECONDS - lane_started))
  echo "$lane_name lane: $((seconds / 60)) min $((seconds % 60)) s in all"
}
