dbselect cocomo_85
print staff zero.rep
print cost
print milestones
print incsummary
